// The negative control of scripts/memcheck: a read of unset memory on
// purpose, so the checker proves it still catches the fault it is there for
// (a channel layout copied into before it was set, as FFmpeg's copy first
// frees what the destination holds). Outside that check it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace velisto {
namespace {

TEST(MemcheckControl, CopiesIntoAnUnsetChannelLayout) {
    if (!std::getenv("VELISTO_MEMCHECK_CONTROL"))
        GTEST_SKIP() << "run by scripts/memcheck --self-check only";
    AVChannelLayout source;
    av_channel_layout_default(&source, 2);
    AVChannelLayout unset;
    // Only the order is left unset: the map the copy may free is null, so
    // the read is the sole fault, whatever the order happens to hold.
    std::memset(&unset.u, 0, sizeof unset.u);
    ASSERT_EQ(av_channel_layout_copy(&unset, &source), 0);
    EXPECT_EQ(unset.nb_channels, 2);
    av_channel_layout_uninit(&unset);
    av_channel_layout_uninit(&source);
}

} // namespace
} // namespace velisto
