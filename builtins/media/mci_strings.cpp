/*
 * Runs text commands such as "play t from 2000" on the open media devices. A command is split into
 * words: the verb first, then the device's alias (for "open", the file), then keywords that the
 * verb's helper reads. Scripts speak in milliseconds while a device with a picture counts frames,
 * so positions are converted on the way in and out. The devices hold the state and are found by
 * alias when a command needs one; nothing is kept here between commands.
 */
#include "builtins/media/mci_strings.h"

#include "builtins/media/media_notify.h"

#include "app/root_window.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/uint.h"
#include "platform/base/ascii_case.h"
#include "platform/media/media_devices.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view SAVE_CAPTURE = "save capture ";
constexpr std::size_t RETURN_LIMIT = 1039;

bool word_is(const std::string &word, std::string_view name) {
    return same_name_ignoring_case(word, name);
}

// The whole word must be a number: "10" passes, "10ms" and an empty word fail.
bool to_number(const std::string &word, std::int64_t *n) {
    auto [end, failed] = std::from_chars(word.data(), word.data() + word.size(), *n);
    return failed == std::errc() && end == word.data() + word.size();
}

// Rounds to the nearest millisecond: frame 7 at 25 frames a second is 280 ms. Without a picture or
// a usable frame rate the position passes through unchanged.
std::int64_t to_milliseconds(const MediaDevice &d, std::int64_t position) {
    if (!d.HasPicture() || d.FrameRate() <= 0) return position;
    return std::int64_t(std::llround(double(position) * 1000 / d.FrameRate()));
}

// Rounds down to the frame on show at that time: 250 ms at 30 frames a second is 7.5, so frame 7.
// The small addend keeps a product that floating point leaves just under a whole frame from losing
// that frame.
std::int64_t from_milliseconds(const MediaDevice &d, std::int64_t ms) {
    if (!d.HasPicture() || d.FrameRate() <= 0) return ms;
    return std::int64_t(std::floor(double(ms) * d.FrameRate() / 1000 + 1e-6));
}

const char *mode_word(MediaMode mode) {
    switch (mode) {
    case MediaMode::playing:
        return "playing";
    case MediaMode::paused:
        return "paused";
    case MediaMode::stopped:
        return "stopped";
    default:
        return "not ready";
    }
}

// The value after a keyword among the words from `first`, e.g. "from 10".
bool keyword_value(const std::vector<std::string> &w, std::size_t first, std::string_view key,
                   std::string *value) {
    // A keyword in last place has no value and is not found. `value` is then left as it was, which
    // lets mci_open preset its default alias.
    for (std::size_t i = first; i + 1 < w.size(); ++i)
        if (word_is(w[i], key)) {
            *value = w[i + 1];
            return true;
        }
    return false;
}

bool has_word(const std::vector<std::string> &w, std::size_t first, std::string_view key) {
    for (std::size_t i = first; i < w.size(); ++i)
        if (word_is(w[i], key)) return true;
    return false;
}

bool mci_open(const std::vector<std::string> &w) {
    if (w.size() < 2) return false;
    std::string alias = w[1];
    keyword_value(w, 2, "alias", &alias);
    // An alias must stay unique, since later commands find their device by it alone. Without
    // "alias" the file name as written serves.
    if (FindMediaDeviceByAlias(alias)) return false;
    std::string path = FindMediaFile(w[1]);
    if (path.empty()) return false;
    std::string error;
    return OpenMediaDevice(path, alias, &error) != 0;
}

bool mci_play(MediaDeviceId id, MediaDevice &d, const std::vector<std::string> &w) {
    std::string from;
    std::int64_t at = -1;
    if (keyword_value(w, 2, "from", &from)) {
        std::int64_t ms = 0;
        // A bad number fails here, before a notification is registered or playing starts.
        if (!to_number(from, &ms)) return false;
        at = from_milliseconds(d, ms);
    }
    CMeroRoot *root = RootWindow();
    // Registered before Play, so that even a very short clip has its window when it ends.
    if (has_word(w, 2, "notify") && root) NotifyOnEnd(id, root->Handle());
    return d.Play(at);
}

bool mci_seek(MediaDevice &d, const std::vector<std::string> &w) {
    std::string to;
    if (!keyword_value(w, 2, "to", &to)) return false;
    if (word_is(to, "start")) return d.Seek(0);
    if (word_is(to, "end")) return d.SeekToEnd();
    std::int64_t ms = 0;
    return to_number(to, &ms) && d.Seek(from_milliseconds(d, ms));
}

bool mci_status(const MediaDevice &d, const std::vector<std::string> &w, std::string *answer) {
    if (w.size() < 3) return false;
    if (word_is(w[2], "length"))
        *answer = std::to_string(to_milliseconds(d, d.Length()));
    else if (word_is(w[2], "position"))
        *answer = std::to_string(to_milliseconds(d, d.Position()));
    else if (word_is(w[2], "mode"))
        *answer = mode_word(d.Mode());
    else
        return false;
    return true;
}

} // namespace

// Quotes count only at the start of a word, and an unclosed quote takes the rest of the command.
// For example, open "my tune.wav" alias t gives four words, the second being my tune.wav without
// its quotes.
std::vector<std::string> SplitMciWords(const std::string &command) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < command.size()) {
        if (command[i] == ' ' || command[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (command[i] == '"') {
            std::size_t close = command.find('"', i + 1);
            std::size_t end = close == std::string::npos ? command.size() : close;
            word = command.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? end : close + 1;
        } else {
            std::size_t end = command.find_first_of(" \t", i);
            if (end == std::string::npos) end = command.size();
            word = command.substr(i, end - i);
            i = end;
        }
        words.push_back(word);
    }
    return words;
}

// Puts the rest of a "save capture" command in quotes, so that a file name with blanks stays one
// word: save capture my clip gives three words after splitting, not four. Other commands come back
// unchanged.
std::string QuoteCaptureFileName(const std::string &command) {
    if (command.size() < SAVE_CAPTURE.size() ||
        !same_name_ignoring_case(std::string_view(command).substr(0, SAVE_CAPTURE.size()),
                                 SAVE_CAPTURE))
        return command;
    return std::string(SAVE_CAPTURE) + '"' + command.substr(SAVE_CAPTURE.size()) + '"';
}

bool MciSendString(const std::string &command, std::string *answer) {
    answer->clear();
    std::vector<std::string> w = SplitMciWords(command);
    if (w.empty()) return false;
    // Handled before the alias lookup below, because the second word of "open" names a file and no
    // device has to exist yet.
    if (word_is(w[0], "open")) return mci_open(w);
    if (w.size() < 2) return false;
    // Also ahead of the lookup, so that "all" is not taken for an alias.
    if (word_is(w[0], "close") && word_is(w[1], "all")) {
        while (MediaDeviceId id = FindMediaDeviceByAlias(std::string()))
            CloseMediaDevice(id);
        return true;
    }
    MediaDeviceId id = FindMediaDeviceByAlias(w[1]);
    MediaDevice *d = FindMediaDevice(id);
    if (!d) return false;
    if (word_is(w[0], "play")) return mci_play(id, *d, w);
    if (word_is(w[0], "stop")) return d->Stop();
    if (word_is(w[0], "pause")) return d->Pause();
    if (word_is(w[0], "resume")) return d->Resume();
    if (word_is(w[0], "seek")) return mci_seek(*d, w);
    if (word_is(w[0], "status")) return mci_status(*d, w, answer);
    if (word_is(w[0], "close")) return CloseMediaDevice(id);
    return false;
}

// Missing or empty text answers MUSYM and a failed command NOSYM. Success gives the answer text,
// which is empty for verbs other than "status" and is cut to RETURN_LIMIT bytes.
Symbol *bi_mci_send(Symbol *command) {
    const char *text = char_or_text_of(command);
    if (!text || !*text) return MUSYM;
    std::string answer;
    if (!MciSendString(QuoteCaptureFileName(text), &answer)) return NOSYM;
    if (answer.size() > RETURN_LIMIT) answer.resize(RETURN_LIMIT);
    return make_char(answer.c_str());
}
