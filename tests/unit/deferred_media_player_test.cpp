#include "media/deferred_media_player.h"

#include <gtest/gtest.h>

#include <fstream>

#include "package/quizora_error.h"
#include "support/fake_media_player.h"

namespace quizora {
namespace {

struct DeferredPlayerTest : ::testing::Test {
    testing::FakeMediaPlayer real;
    int made = 0;
    DeferredMediaPlayer deferred{[this]() -> MediaPlayer* {
        ++made;
        return &real;
    }};
};

TEST_F(DeferredPlayerTest, WhatNeedsNoMediumMakesNoPlayer) {
    // The media clean-up of every Next press and the playback handlers find
    // nothing open, as on a player that has nothing open.
    deferred.Close();
    deferred.Play();
    deferred.Stop();
    deferred.SetPosition(1500);
    EXPECT_FALSE(deferred.IsOpen());
    EXPECT_EQ(deferred.Position(), 0);
    EXPECT_EQ(deferred.Length(), 0);
    EXPECT_TRUE(deferred.FileName().empty());
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(real.calls.empty());
}

TEST_F(DeferredPlayerTest, TheFirstMediumMakesThePlayerOnceAndEverythingGoesThere) {
    const auto file = std::filesystem::temp_directory_path() / "quizora-deferred-player-test.wav";
    { std::ofstream(file) << "RIFF"; }
    deferred.Close();  // the clean-up before a medium is written: nothing made yet
    deferred.SetFileName(file);
    deferred.Open();
    deferred.DisplayInVideoPanel();
    deferred.Play();
    deferred.SetPosition(700);
    deferred.Close();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(real.calls, (std::vector<std::string>{"Open", "Display", "Play", "Seek 700", "Close"}));
    EXPECT_EQ(deferred.FileName(), file);
    EXPECT_EQ(deferred.Length(), real.length);
    std::filesystem::remove(file);
}

TEST(DeferredPlayer, NoPlayerToMakeFailsTheMediaStep) {
    DeferredMediaPlayer deferred([]() -> MediaPlayer* { return nullptr; });
    EXPECT_THROW(deferred.SetFileName("a.wav"), QuizoraError);
    EXPECT_FALSE(deferred.IsOpen());
}

}  // namespace
}  // namespace quizora
