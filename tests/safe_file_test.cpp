// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's safe writer where its callers do not reach: a check that keeps the
// written file out, a new file that finds its place taken, new files' modes, and the
// regular-file test with and without a missing name allowed, and folder_of.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "safe_file.h"
#include "support/scratch_files.h"

namespace fs = std::filesystem;

namespace {

// The tests that touch the disk work in a scratch folder of their own, call the safe-file
// functions on paths in it and then read the folder back. An empty string from the writing and
// checking functions means no error; other text is the message. The write tests hand in
// writes_new, so "new" in a file shows that it was written. The listing built here exposes
// leftovers, as a temporary file left behind would be one name too many; it is sorted because
// directory_iterator gives no fixed order.
std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

const auto writes_new = [](std::FILE* out) { return std::fputs("new", out) >= 0; };

TEST(SafeFile, ACheckSeesTheWrittenFileAndItsRefusalKeepsTheOldOne)
{
    ScratchDir scratch;
    const std::string file = scratch.write("out.cfg", "old");
    std::string seen;
    // The content is read inside the check because the refused file is gone from the folder once
    // the call returns.
    const auto refuse = [&seen](const std::string& written) {
        seen = read_whole_file(written);
        return std::string("not what was meant");
    };
    EXPECT_EQ(write_file_safely(file, writes_new, {}, refuse), "not what was meant");
    EXPECT_EQ(seen, "new");
    EXPECT_EQ(read_whole_file(file), "old");
    EXPECT_EQ(entries(scratch.path()), std::vector<std::string>{"out.cfg"});

    // An empty string from the check accepts the written file, and only then is the old one
    // replaced.
    EXPECT_EQ(write_file_safely(file, writes_new, {}, [](const std::string&) { return std::string(); }), "");
    EXPECT_EQ(read_whole_file(file), "new");
}

TEST(SafeFile, ANewFileNeverReplacesWhatIsThere)
{
    ScratchDir scratch;
    const std::string there = scratch.write("there", "kept");
    const std::string link = (scratch.path() / "link").string();
    fs::create_symlink("nowhere", link);  // a dangling link takes the place too
    for (const std::string& path : {there, link}) {
        SCOPED_TRACE(path);
        // A taken place is no error: the call returns an empty string and reports through this
        // flag. The flag starts as the opposite of what is expected, here and for the copy below,
        // so only the call can have set it.
        bool taken = false;
        EXPECT_EQ(write_new_file(path, writes_new, taken), "");
        EXPECT_TRUE(taken);
    }
    EXPECT_EQ(read_whole_file(there), "kept");
    // fs::exists follows links, so this would be true had the write gone through the link and
    // created its target.
    EXPECT_FALSE(fs::exists(scratch.path() / "nowhere"));

    bool taken = true;
    EXPECT_EQ(copy_new_file(there, (scratch.path() / "copy").string(), taken), "");
    EXPECT_FALSE(taken);
    EXPECT_EQ(read_whole_file(scratch.path() / "copy"), "kept");
    EXPECT_EQ(entries(scratch.path()), (std::vector<std::string>{"copy", "link", "there"}));
}

// The mask is honoured except where it would keep the owner out of a file
// written for them; a fully closed mask is what emscripten starts with.
TEST(SafeFile, NewFilesFollowTheMaskButStayTheOwnersToReadAndWrite)
{
    // 0666 less the mask 022 is 0644, and less 077 it is 0600. Less 0777 nothing would remain, yet
    // the owner's 0600 is still expected.
    const struct {
        mode_t mask;
        mode_t mode;
    } cases[] = {{022, 0644}, {077, 0600}, {0777, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        ScratchDir scratch;
        const std::string safe = (scratch.path() / "safe").string();
        const std::string added = (scratch.path() / "added").string();
        // The mask belongs to the whole process. It is changed only after the scratch folder
        // exists and put back before the first ASSERT, which would leave the test early and pass
        // the mask on to later tests.
        const mode_t old_mask = umask(c.mask);
        const std::string error = write_file_safely(safe, writes_new, {}, {});
        bool taken = true;
        const std::string add_error = write_new_file(added, writes_new, taken);
        umask(old_mask);
        ASSERT_EQ(error, "");
        ASSERT_EQ(add_error, "");
        for (const std::string& path : {safe, added}) {
            struct stat info {};
            ASSERT_EQ(stat(path.c_str(), &info), 0);
            // 07777 drops the file type bits from st_mode and keeps the permission bits with
            // setuid, setgid and sticky.
            EXPECT_EQ(info.st_mode & 07777, c.mode) << path;
        }
    }
}

TEST(SafeFile, OnlyRegularFilesPassTheCheck)
{
    ScratchDir scratch;
    const std::string file = scratch.write("file", "x");
    const std::string pipe = (scratch.path() / "pipe").string();
    // Opening a pipe for reading normally waits for a writer, and this one has none, so a check
    // that blocked would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string missing = (scratch.path() / "missing").string();
    EXPECT_EQ(check_regular_file(file), "");
    EXPECT_NE(check_regular_file(pipe).find("not a regular file"), std::string::npos);
    EXPECT_NE(check_regular_file(scratch.path().string()).find("not a regular file"), std::string::npos);
    EXPECT_NE(check_regular_file(missing).find("cannot open"), std::string::npos);
    // The second argument excuses a missing name only; the pipe is still refused with it.
    EXPECT_EQ(check_regular_file(missing, true), "");
    EXPECT_NE(check_regular_file(pipe, true), "");
}

TEST(SafeFile, TheFolderOfABareNameIsHereAndOfARootFileTheRoot)
{
    EXPECT_EQ(folder_of("a/b/c.map"), "a/b");
    EXPECT_EQ(folder_of("c.map"), ".");
    EXPECT_EQ(folder_of("/c.map"), "/");
}

}  // namespace
