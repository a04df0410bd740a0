// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// Choosing the music folder: line 2 of tessel/mediasettings.dat is replaced
// safely, everything else in the file stays byte for byte, and what is
// written reads back as exactly the folder chosen.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/data_folders.h"
#include "harness/fixture.h"
#include "music/library.h"
#include "storage_faults.h"

namespace {

const std::string FIRST_LINE = "Tessel music folder: line 2 is scanned at the first start";

class MediaFolderTest : public ::testing::Test {
protected:
    // The armed fault is not part of the fixture, so one left by a test that ends early could
    // reach the next test.
    void TearDown() override { storage_faults::disarm(); }
    harness::DataFolder folder;
};

}  // namespace

TEST_F(MediaFolderTest, LineTwoIsReplacedAndEverythingElseKept)
{
    struct Case { const char *what; bool exists; std::string before; std::string chosen, after; };
    const Case cases[] = {
        {"CR LF ends", true, "Line one\r\n/old/music\r\n", "/new/music", "Line one\r\n/new/music\r\n"},
        {"LF ends", true, "Line one\n/old/music\n", "/new/music", "Line one\n/new/music\n"},
        {"each line its own end", true, "Line one\n/old\r\n", "/new", "Line one\n/new\r\n"},
        {"no file", false, "", "/new", FIRST_LINE + "\r\n/new\r\n"},
        {"an empty file", true, "", "/new", FIRST_LINE + "\r\n/new\r\n"},
        {"only line 1, no end", true, "Just this", "/new", "Just this\r\n/new\r\n"},
        {"only line 1, LF", true, "Just this\n", "/new", "Just this\n/new\n"},
        {"line 2 without an end", true, "One\r\n/old", "/new", "One\r\n/new\r\n"},
        {"lines after line 2", true, "One\r\n/old\r\nthree\nfour", "/new", "One\r\n/new\r\nthree\nfour"},
        {"an empty line 2", true, "One\r\n\r\nthree\r\n", "/new", "One\r\n/new\r\nthree\r\n"},
        {"line 1 longer than a path", true, std::string(400, 'x') + "\r\n/old\r\n", "/new",
         std::string(400, 'x') + "\r\n/new\r\n"},
        {"spaces", true, "One\r\n/old\r\n", "/home/me/My Music/Best of", "One\r\n/home/me/My Music/Best of\r\n"},
        {"UTF-8", true, "One\r\n/old\r\n", "/m\xc3\xbcsik/\xe2\x99\xab \xe6\x97\xa5\xe6\x9c\xac",
         "One\r\n/m\xc3\xbcsik/\xe2\x99\xab \xe6\x97\xa5\xe6\x9c\xac\r\n"},
        {"the longest path", true, "One\r\n/old\r\n", "/" + std::string(253, 'p'),
         "One\r\n/" + std::string(253, 'p') + "\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The "no file" case needs the previous case's file gone. The result is ignored, as there
        // may be nothing to remove.
        std::remove(save_path(MEDIA_SETTINGS_FILE_NAME));
        if (c.exists)
            folder.write(save_path(MEDIA_SETTINGS_FILE_NAME), c.before);
        media_path[0] = '\0';
        ASSERT_TRUE(write_media_folder(c.chosen.c_str()));
        EXPECT_EQ(folder.read(save_path(MEDIA_SETTINGS_FILE_NAME)), c.after);
        EXPECT_EQ(std::string(media_path), c.chosen);
        // The filler proves that the next value comes from the file, and makes a reader that
        // leaves out the terminating zero fail the comparison.
        std::memset(media_path, 'Z', sizeof media_path - 1);
        read_media_settings();
        EXPECT_EQ(std::string(media_path), c.chosen) << "reads back whole";
    }
}

TEST_F(MediaFolderTest, APathTheReaderCouldNotGiveBackIsRefused)
{
    struct Case { const char *what; std::string chosen; int error; };
    // "/" and 254 letters make 255 characters, one more than the longest path accepted above. A
    // line end inside a path would split it: "/music\n/more" would read back as "/music".
    const Case cases[] = {
        {"255 characters", "/" + std::string(254, 'p'), ENAMETOOLONG},
        {"a line feed", "/music\n/more", EILSEQ},
        {"a carriage return", "/music\r", EILSEQ},
    };
    const std::string before = "One\r\n/old\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(save_path(MEDIA_SETTINGS_FILE_NAME), before);
        std::strcpy(media_path, "/old");
        const SaveResult result = write_media_folder(c.chosen.c_str());
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(folder.read(save_path(MEDIA_SETTINGS_FILE_NAME)), before);
        EXPECT_STREQ(media_path, "/old");
    }
}

TEST_F(MediaFolderTest, AFailedWriteKeepsTheOldFileAndFolder)
{
    using namespace storage_faults;
    const std::string before = "One\r\n/old\r\n";
    for (Step step : {STEP_WRITE, STEP_SYNC, STEP_RENAME}) {
        SCOPED_TRACE(step_name(step));
        folder.write(save_path(MEDIA_SETTINGS_FILE_NAME), before);
        std::strcpy(media_path, "/old");
        // Armed once the old file is in place and disarmed before the checks, so that the fault
        // meets write_media_folder and not the test's own file access.
        arm(step, FAIL, 1, 3, ENOSPC);
        const SaveResult result = write_media_folder("/new");
        disarm();
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, ENOSPC);
        EXPECT_EQ(folder.read(save_path(MEDIA_SETTINGS_FILE_NAME)), before);
        EXPECT_STREQ(media_path, "/old");
    }
}
