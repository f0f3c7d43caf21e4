// The preview column's sounds on the fake backend: a sound file plays, and stops on the next
// selection, on closing, or by itself after a while.
#include "media_test_support.h"

#include "builtins/dialogs/preview_pane.h"
#include "builtins/media/sound_builtins.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using PreviewSound = MediaBuiltinsTest;

TEST_F(PreviewSound, ASoundPlaysUntilTheNextSelectionTheEndOrItsTime) {
    const QString tone = QString::fromStdString(media_file("tone.wav"));
    auto pane = std::make_unique<PreviewPane>(true);
    pane->ShowPreview(tone);
    EXPECT_TRUE(pane->SoundPlaying());
    EXPECT_NE(CurrentSoundDevice(), 0u);
    EXPECT_EQ(logged("play"), 1);
    // The next selection stops it.
    pane->ShowPreview(QString::fromStdString(media_file("picture.png")));
    EXPECT_FALSE(pane->SoundPlaying());
    EXPECT_EQ(CurrentSoundDevice(), 0u);
    // Closing the dialog stops it.
    pane->ShowPreview(tone);
    ASSERT_TRUE(pane->SoundPlaying());
    pane.reset();
    EXPECT_EQ(CurrentSoundDevice(), 0u);
    // Left alone, it stops after its time.
    PreviewPane alone(true);
    alone.ShowPreview(tone);
    ASSERT_TRUE(alone.SoundPlaying());
    QTest::qWait(PreviewPane::SOUND_MS / 2);
    EXPECT_TRUE(alone.SoundPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alone.SoundPlaying(); }, PreviewPane::SOUND_MS * 2));
    EXPECT_EQ(CurrentSoundDevice(), 0u);
    // With the preview off nothing plays.
    PreviewPane off(false);
    off.ShowPreview(tone);
    EXPECT_FALSE(off.SoundPlaying());
}

} // namespace
