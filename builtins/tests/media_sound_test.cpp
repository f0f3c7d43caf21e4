// The sound command language and "mci_send" on the fake backend.
#include "media_test_support.h"

#include "builtins/media/mci_strings.h"
#include "builtins/media/sound_builtins.h"

#include "engine/script_values.h"

#include <gtest/gtest.h>

namespace {

// Commands travel through the script engine, so a test sees both the script's answer and what
// reached the fake device.
class SoundBuiltins : public MediaBuiltinsTest {
protected:
    // Runs "r = snd_send <command>" and gives r's text.
    std::string send(const std::string &command) {
        // The count run gives is of statements carried out: 1 here, 3 for the three joined lines
        // further down. The command is put between script quotes as it stands, so it must hold no
        // double quote itself.
        EXPECT_EQ(run("r = snd_send \"" + command + "\""), 1) << console();
        return text_of_logical("r");
    }
    // A result that is neither logical gives "?", so an unknown or a text never passes for NO.
    static std::string text_of_logical(const char *variable) {
        Symbol *v = find_variable(variable);
        if (v == YESSYM || is_logical_word(v, "yes")) return "YES";
        if (v == NOSYM || is_logical_word(v, "no")) return "NO";
        return "?";
    }
    MediaDevice *sound_device() { return FindMediaDevice(CurrentSoundDevice()); }
    // A playing sound paused at `position`.
    void paused_at(std::int64_t position) {
        ASSERT_EQ(send(media_file("tone.wav")), "YES");
        ASSERT_EQ(send("PAUSE"), "YES");
        // Seeking on the device itself goes round the JUMP command under test. The events call is
        // there for its side effect: it drops what opening and pausing recorded, so the caller
        // sees just its own.
        sound_device()->Seek(position);
        events();
        fake.log.clear();
    }
};

TEST_F(SoundBuiltins, AVetoedPlayKeepsTheSoundFromStarting) {
    run("mb_veto = \"play\"");
    std::string tone = media_file("tone.wav");
    // Sending a file name asks "open", then "play". Refusing the second gives NO with the file
    // already opened, and the later PLAY asks "play" once more, hence "open play play" with no
    // play in the log.
    EXPECT_EQ(send(tone), "NO");
    EXPECT_EQ(logged("open " + tone), 1);
    EXPECT_EQ(logged("play"), 0);
    EXPECT_EQ(send("PLAY"), "NO");
    EXPECT_EQ(logged("play"), 0);
    EXPECT_EQ(events(), "open play play");
    run("mb_veto = \"open\"");
    EXPECT_EQ(send(tone), "NO");
    EXPECT_EQ(CurrentSoundDevice(), 0u) << "a vetoed open opens nothing";
}

TEST_F(SoundBuiltins, OneStopPerPlayBeforeTheSoundStops) {
    EXPECT_EQ(send(media_file("tone.wav")), "YES");
    EXPECT_EQ(send("PLAY"), "YES");
    // Starting the file and PLAY make two plays, and each STOP takes back one. The first STOP
    // answers NO and asks no event; the second reaches zero, asks "stop" and halts the device.
    EXPECT_EQ(send("STOP"), "NO");
    EXPECT_EQ(sound_device()->Mode(), MediaMode::playing);
    EXPECT_EQ(send("STOP"), "YES");
    EXPECT_EQ(sound_device()->Mode(), MediaMode::stopped);
    EXPECT_EQ(events(), "open play play stop");
    EXPECT_EQ(send("CLOSE"), "YES");
    EXPECT_EQ(CurrentSoundDevice(), 0u);
    EXPECT_EQ(send("STOP"), "NO") << "no device";
}

TEST_F(SoundBuiltins, JumpsMoveOnlyAPausedSound) {
    EXPECT_EQ(send(media_file("tone.wav")), "YES");
    fake.log.clear();
    // The answer is YES even though nothing moves, so only the log can tell the difference.
    EXPECT_EQ(send("JUMP 5"), "YES");
    EXPECT_EQ(logged("seek"), 0) << "a playing sound is not moved";

    struct Case {
        const char *command;
        std::int64_t from, to;
        const char *events;
    };
    // Numbers are offsets, held to 0 and the length of 100: 40 - 60 gives 0 with "start", 40 + 500
    // gives 100 with "end". Adding 40 to the largest 64-bit number would overflow, so that row
    // needs the limit applied without a plain sum. NEXT must match whole, as NEXTX moves nothing,
    // while PREVIX and STARTING still work.
    const Case cases[] = {
        {"JUMP 5", 40, 45, ""},
        {"JUMP -60", 40, 0, "start"},
        {"JUMP 500", 40, 100, "end"},
        {"JUMP 9223372036854775807", 40, 100, "end"},
        {"JUMP -9223372036854775808", 40, 0, "start"},
        {"JUMP NEXTX", 40, 40, ""},
        {"JUMP NEXT", 40, 41, "step"},
        {"JUMP PREVIX", 40, 39, "step"},
        {"JUMP PREVIOUS", 1, 0, "step start"},
        {"JUMP START", 40, 0, "start"},
        {"JUMP STARTING", 40, 0, "start"},
        {"JUMP END", 40, 100, "end"},
    };
    for (const Case &c : cases) {
        // Each row gets a newly opened device, so neither position nor play count carries over
        // from the row before.
        send("CLOSE");
        paused_at(c.from);
        EXPECT_EQ(send(c.command), "YES") << c.command;
        EXPECT_EQ(sound_device()->Position(), c.to) << c.command;
        EXPECT_EQ(events(), c.events) << c.command;
    }
    run("mb_veto = \"step\"");
    send("CLOSE");
    paused_at(40);
    // A refused step still answers YES; only the position shows the veto.
    EXPECT_EQ(send("JUMP NEXT"), "YES");
    EXPECT_EQ(sound_device()->Position(), 40) << "a vetoed step does not move";
}

TEST_F(SoundBuiltins, FileNamesAreFoundWithoutTheirTrailingBlanks) {
    std::string tone = media_file("tone.wav");
    EXPECT_EQ(send(tone + "   "), "YES");
    EXPECT_EQ(logged("open " + tone), 1);
    EXPECT_EQ(send(folder.file("none.wav")), "NO");
    // Sent with run because send would quote the 12 and turn it into text.
    EXPECT_EQ(run("r = snd_send 12"), 1);
    EXPECT_EQ(text_of("r"), "unknown") << "a number is no command";
}

TEST_F(SoundBuiltins, ALoopingSoundStartsAgainUntilTheLoopIsSwitchedOff) {
    // The loop is switched on before the file is opened, so the setting must outlast the opening.
    EXPECT_EQ(send("LOOP ON"), "YES");
    EXPECT_EQ(send(media_file("tone.wav")), "YES");
    FakeMediaDevice *device = last_device();
    fake.log.clear();
    device->FinishPlaying();
    deliver_notifications();
    // At the end the same device goes back to 0 and plays on. No second "play" is asked of the
    // procedure, which is why the events at the end hold just one.
    EXPECT_EQ(logged("seek 0"), 1);
    EXPECT_EQ(logged("play 1"), 1);
    EXPECT_NE(CurrentSoundDevice(), 0u);
    // The loop has to be off before the second end is delivered; that end then closes the device
    // instead of restarting it.
    EXPECT_EQ(send("LOOP OFF"), "YES");
    device->FinishPlaying();
    deliver_notifications();
    EXPECT_EQ(CurrentSoundDevice(), 0u);
    EXPECT_EQ(logged("close"), 1);
    EXPECT_EQ(events(), "open play close");
}

TEST_F(SoundBuiltins, AVetoedCloseAtTheEndLeavesTheDeviceOpen) {
    EXPECT_EQ(send(media_file("tone.wav")), "YES");
    // Set after the start, so the end of playing is the first thing to ask "close". The refusal
    // keeps the device current.
    run("mb_veto = \"close\"");
    last_device()->FinishPlaying();
    deliver_notifications();
    EXPECT_NE(CurrentSoundDevice(), 0u);
}

TEST_F(SoundBuiltins, DeviceCapabilitiesComeFromTheBackend) {
    fake.can_play = true;
    fake.can_record = false;
    EXPECT_EQ(run("p = snd_can_play\nq = snd_can_record\ni = snd_init 0"), 3);
    EXPECT_EQ(text_of_logical("p"), "YES");
    EXPECT_EQ(text_of_logical("q"), "NO");
    EXPECT_EQ(text_of_logical("i"), "YES");
    EXPECT_EQ(run("f = snd_func 4"), 1);
    EXPECT_EQ(text_of_logical("f"), "NO");
}

TEST_F(SoundBuiltins, DeviceCommandStrings) {
    // All after the two keywords is one file name, blanks included; unquoted, "a b.avi" would
    // split into two words. The keywords match in either case and come out in lower case, and a
    // near miss such as "save captur" is returned unchanged.
    EXPECT_EQ(QuoteCaptureFileName("save capture a b.avi"), "save capture \"a b.avi\"");
    EXPECT_EQ(QuoteCaptureFileName("SAVE Capture x.avi"), "save capture \"x.avi\"");
    EXPECT_EQ(QuoteCaptureFileName("save captur"), "save captur");
    EXPECT_EQ(SplitMciWords("open \"a b.wav\" alias  t"),
              (std::vector<std::string>{"open", "a b.wav", "alias", "t"}));
    // A quote left open runs to the end of the string.
    EXPECT_EQ(SplitMciWords("play \"unclosed"), (std::vector<std::string>{"play", "unclosed"}));

    fake.picture = false;
    fake.length = 1000;
    std::string tone = media_file("tone.wav");
    // A failed command gives the script a logical no, while a successful one gives its answer
    // text, which is empty for open.
    EXPECT_EQ(run("r = mci_send \"save capture a b.avi\""), 1);
    EXPECT_EQ(text_of_logical("r"), "NO");
    // The alias t outlives the script statement: the direct calls below use the same device. Both
    // spellings of the built-in are covered.
    EXPECT_EQ(run("r = mci_send \"open " + tone + " alias t\"\nl = mciSend \"status t length\""),
              2);
    EXPECT_EQ(text_of("r"), "");
    EXPECT_EQ(text_of("l"), "1000");
    // The rows depend on their order: pausing keeps the 250 that play began from, and "end" is the
    // length of 1000 set above.
    const char *commands[][2] = {
        {"play t from 250", ""},
        {"status t mode", "playing"},
        {"pause t", ""},
        {"status t position", "250"},
        {"seek t to end", ""},
        {"status t position", "1000"},
        {"resume t", ""},
        {"stop t", ""},
        {"status t mode", "stopped"},
    };
    for (auto [command, answer] : commands) {
        std::string out;
        EXPECT_TRUE(MciSendString(command, &out)) << command;
        EXPECT_EQ(out, answer) << command;
    }
    std::string out;
    // Tried while t is still open, so the refusals that name t are not due to a missing alias.
    for (const char *refused :
         {"record t", "status t volume", "play nobody", "seek t to x", "", "open t"})
        EXPECT_FALSE(MciSendString(refused, &out)) << refused;
    EXPECT_TRUE(MciSendString("close t", &out));
    EXPECT_FALSE(MciSendString("status t length", &out));
    EXPECT_EQ(run("r = mci_send 3"), 1);
    EXPECT_EQ(text_of("r"), "unknown");
}

} // namespace
