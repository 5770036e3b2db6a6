/*
 * Fixes the exact text of an error report, from a bare error to one with a cause. A line for an
 * optional field appears only when the field is filled, and the cause follows in a section of its
 * own. The whole string is compared, so a changed order, indent or trailing newline fails.
 */
#include "TuCommon/ErrorDetails.h"

#include <gtest/gtest.h>

namespace velisto {

// The empty reason, suggestion and user info leave no line behind, and the text ends without a
// newline.
TEST(ErrorDetails, MinimalErrorHasFourLines) {
    const Error error{"Velisto.VelistoError", 3, "Source no longer available"};
    EXPECT_EQ(errorDetailsDescription(error), "=== Error Details ===\n"
                                              "Domain: Velisto.VelistoError\n"
                                              "Code: 3\n"
                                              "Description: Source no longer available");
}

TEST(ErrorDetails, AllFieldsAndOneUnderlyingLevel) {
    // Sits two levels below the reported error. The report goes only one level down, so none of
    // this may appear in it.
    Error innermost{"Inner", 9, "never shown"};
    Error cause{"FFmpeg", -22, "Invalid argument", "", "avcodec_open2 failed", {{"codec", "hevc"}}};
    // The chain is built from the inside out: the cause must hold its own cause before it is
    // attached to the outer error.
    cause = withUnderlying(cause, innermost);
    // The initializer gives the suggestion before the reason, while the report prints the reason
    // first.
    Error error{"Velisto.VideoExportError", 1, "Export failed", "Please try again.", "writer.cpp:88",
                {{"file", "clip.mov"}}};
    error = withUnderlying(error, cause);
    EXPECT_EQ(errorDetailsDescription(error), "=== Error Details ===\n"
                                              "Domain: Velisto.VideoExportError\n"
                                              "Code: 1\n"
                                              "Description: Export failed\n"
                                              "Failure Reason: writer.cpp:88\n"
                                              "Recovery Suggestion: Please try again.\n"
                                              "UserInfo:\n"
                                              "  file: clip.mov\n"
                                              "\n"
                                              "=== Underlying Error ===\n"
                                              "Domain: FFmpeg\n"
                                              "Code: -22\n"
                                              "Description: Invalid argument\n"
                                              "Failure Reason: avcodec_open2 failed\n"
                                              "UserInfo:\n"
                                              "  codec: hevc");
}

TEST(ErrorDetails, OnlyAnUnderlyingErrorStillGivesTheUserInfoLine) {
    // The outer error has no user info entries, but its cause alone brings out the heading, with
    // nothing listed under it.
    const Error error = withUnderlying(Error{"Outer", 1, "Outer failed"}, Error{"Inner", 2, "Inner failed"});
    EXPECT_EQ(errorDetailsDescription(error), "=== Error Details ===\n"
                                              "Domain: Outer\n"
                                              "Code: 1\n"
                                              "Description: Outer failed\n"
                                              "UserInfo:\n"
                                              "\n"
                                              "=== Underlying Error ===\n"
                                              "Domain: Inner\n"
                                              "Code: 2\n"
                                              "Description: Inner failed");
}

} // namespace velisto
