// SPDX-License-Identifier: GPL-3.0-or-later
// map1.map: full, short, long, empty and missing files, and a file that must
// never be written.
#include "world/level_file.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/game_test.h"
#include "support/scratch_files.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

// Checks how load_level and write_level map a binary level file to the global slot tables. The
// file holds 5000 pairs of a platform and an enemy, followed by 1000 masks, all as little-endian
// int32 fields. Most tests write a file whose fields hold their own numbers, load it and compare
// chosen fields, which shows both the order of the records and where a short file stops. The
// others cover files that are missing, protected or not regular, where the file system must be
// left as expected too.
constexpr std::size_t pair_bytes = platform_record_bytes + enemy_record_bytes;
// 5000 pairs of 80 bytes put the first mask at 400000; 1000 masks of 12 bytes then bring the file
// to 412000.
constexpr std::size_t first_mask_offset = 5000 * pair_bytes;

// Writes the lowest byte first whatever the host's byte order: 0x80000000 becomes 00 00 00 80. The
// caller must make sure that offset + 3 is inside the string.
void put_int32(std::string& bytes, std::size_t offset, uint32_t value)
{
    for (std::size_t b = 0; b < 4; ++b)
        bytes[offset + b] = static_cast<char>(value >> (8 * b));
}

// A file whose every int32 field holds its own field number, counted from 1,
// so a test can tell which bytes went where.
std::string numbered_level(std::size_t size)
{
    // The 3 spare bytes give the last field room when size is no multiple of 4. For size 81 the
    // last write covers bytes 80 to 83, and the resize then cuts it to its lowest byte.
    std::string bytes(size + 3, '\0');
    for (std::size_t offset = 0; offset < size; offset += 4)
        put_int32(bytes, offset, static_cast<uint32_t>(offset / 4 + 1));
    bytes.resize(size);
    return bytes;
}

// Expected value of the field at a byte offset in numbered_level: offset 400000 gives 100001.
// Offsets are meant to be multiples of 4.
int32_t field_number(std::size_t offset) { return static_cast<int32_t>(offset / 4 + 1); }

// Goes through the whole tables, slot 0 included. Enemies are judged by x, type and jump_started,
// the first, fourth and last of their 17 fields.
bool level_is_empty()
{
    for (const Platform& p : platforms)
        if (p.x != 0 || p.y != 0 || p.image != 0)
            return false;
    for (const Enemy& e : enemies)
        if (e.x != 0 || e.type != 0 || e.jump_started != 0)
            return false;
    for (const Mask& m : masks)
        if (m.x != 0 || m.y != 0 || m.image != 0)
            return false;
    return true;
}

class LevelFileTest : public GameTest {
protected:
    // Returns a temporary string, so its c_str() is valid only within the call it is passed to.
    std::string path(const char* name) const { return (dir_.path() / name).string(); }
    ScratchDir dir_;
};

} // namespace

TEST_F(LevelFileTest, FullFileFillsEverySlotInFileOrder)
{
    const std::string bytes = numbered_level(level_file_bytes);
    load_level(dir_.write("map1.map", bytes).c_str());
    EXPECT_EQ(platforms[1].x, 1);
    EXPECT_EQ(platforms[1].image, 3);
    EXPECT_EQ(enemies[1].x, 4);
    EXPECT_EQ(enemies[1].type, 7);
    EXPECT_EQ(enemies[1].jump_started, 20);
    // Platform 1 takes fields 1 to 3 and enemy 1 fields 4 to 20, so platform 2 starts at 21.
    EXPECT_EQ(platforms[2].x, 21);
    EXPECT_EQ(platforms[5000].image, field_number(4999 * pair_bytes + 8));
    EXPECT_EQ(enemies[5000].jump_started, field_number(first_mask_offset - 4));
    EXPECT_EQ(masks[1].x, field_number(first_mask_offset));
    EXPECT_EQ(masks[1000].image, field_number(level_file_bytes - 4));
    // Slot 0 has no place in the file and must stay zero; a loader counting from 0 would put field
    // 1 here.
    EXPECT_EQ(platforms[0].x, 0);
    EXPECT_EQ(enemies[0].type, 0);
    EXPECT_EQ(masks[0].image, 0);
    EXPECT_EQ(read_whole_file(path("map1.map")), bytes);
}

TEST_F(LevelFileTest, ValuesAreLittleEndianAndKeptAsStored)
{
    std::string bytes(80, '\0');
    put_int32(bytes, 0, 0x80000000u);    // platform x: the lowest int32
    put_int32(bytes, 8, 0x7fffffffu);    // platform image: no such picture, kept all the same
    // The enemy follows the 12 bytes of its platform, and type is its fourth field, another 12
    // bytes in.
    put_int32(bytes, 12 + 12, 0xfffffffeu);  // enemy type -2
    load_level(dir_.write("map1.map", bytes).c_str());
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
    // direct literal.
    EXPECT_EQ(platforms[1].x, -2147483647 - 1);
    EXPECT_EQ(platforms[1].image, 2147483647);
    EXPECT_EQ(enemies[1].type, -2);
}

TEST_F(LevelFileTest, ShortFilesEndWithZeros)
{
    struct Case {
        std::size_t size;
        const char* what;
    };
    for (Case c : {Case{0, "empty"}, Case{6, "inside platform 1"}, Case{80, "exactly slot 1"},
                   Case{81, "one byte into platform 2"}, Case{first_mask_offset + 6, "6 bytes into mask 1"}}) {
        reset_world();
        load_level(dir_.write("map1.map", numbered_level(c.size)).c_str());
        SCOPED_TRACE(c.what);
        if (c.size == 0) {
            EXPECT_TRUE(level_is_empty());
            continue;
        }
        if (c.size == 6) {
            EXPECT_EQ(platforms[1].x, 1);
            // Field 2 is stored as 02 00 00 00, so the two bytes that remain still give 2.
            EXPECT_EQ(platforms[1].y, 2);  // the low two bytes of field 2, zero above
            EXPECT_EQ(platforms[1].image, 0);
            EXPECT_EQ(enemies[1].x, 0);
            continue;
        }
        if (c.size == 80 || c.size == 81) {
            EXPECT_EQ(platforms[1].image, 3);
            EXPECT_EQ(enemies[1].jump_started, 20);
            // At 81 bytes only the lowest byte of field 21 is there, and 21 fits in one byte.
            EXPECT_EQ(platforms[2].x, c.size == 81 ? 21 : 0);
            EXPECT_EQ(platforms[2].image, 0);
            EXPECT_EQ(enemies[2].x, 0);
            EXPECT_EQ(masks[1].x, 0);
            continue;
        }
        EXPECT_EQ(enemies[5000].jump_started, field_number(first_mask_offset - 4));
        EXPECT_EQ(masks[1].x, field_number(first_mask_offset));
        // This field holds 100002, or 0x186a2. With only its low two bytes in the file it must
        // read as 0x86a2, or 34466, which shows that the missing upper bytes count as zero.
        EXPECT_EQ(masks[1].y, field_number(first_mask_offset + 4) & 0xffff);
        EXPECT_EQ(masks[1].image, 0);
        EXPECT_EQ(masks[2].x, 0);
    }
}

TEST_F(LevelFileTest, BytesAfterTheLastMaskAreIgnoredAndLeftAlone)
{
    // The numbering runs on into the extra 100 bytes, so a loader that read too far would leave
    // something other than 103000 in the last mask.
    std::string bytes = numbered_level(level_file_bytes + 100);
    load_level(dir_.write("map1.map", bytes).c_str());
    EXPECT_EQ(masks[1000].image, field_number(level_file_bytes - 4));
    EXPECT_EQ(read_whole_file(path("map1.map")), bytes);
}

TEST_F(LevelFileTest, MissingFileIsCreatedEmptyAndThenReadsEmpty)
{
    platforms[3].image = 2;  // the new, empty file is read like any other
    masks[1000].x = 5;
    load_level(path("map1.map").c_str());
    ASSERT_TRUE(fs::exists(path("map1.map")));
    EXPECT_EQ(fs::file_size(path("map1.map")), 0u);
    EXPECT_TRUE(level_is_empty());

    // The second load finds an existing file of 0 bytes, where the first had to create it; both
    // must end in an empty level.
    reset_world();
    load_level(path("map1.map").c_str());
    EXPECT_TRUE(level_is_empty());
}

TEST_F(LevelFileTest, ReadOnlyFileIsReadAndNeverChanged)
{
    const std::string bytes = numbered_level(80);
    std::string name = dir_.write("map1.map", bytes);
    // Without write permission, a loader that opened the file for both reading and writing would
    // fail here.
    fs::permissions(name, fs::perms::owner_read);
    load_level(name.c_str());
    EXPECT_EQ(enemies[1].type, 7);
    EXPECT_EQ(read_whole_file(name), bytes);
}

TEST_F(LevelFileTest, UnreadableFileIsNeitherReplacedNorRead)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::string bytes = numbered_level(80);
    std::string name = dir_.write("map1.map", bytes);
    fs::permissions(name, fs::perms::none);
    load_level(name.c_str());
    // Permission has to be given back before read_whole_file can look at the contents.
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(level_is_empty());
    EXPECT_EQ(read_whole_file(name), bytes);
}

TEST_F(LevelFileTest, NothingIsCreatedWhereNoFileCanBe)
{
    load_level(path("no-such-folder/map1.map").c_str());
    EXPECT_FALSE(fs::exists(path("no-such-folder")));
    load_level(dir_.path().c_str());  // a folder: opens, reads nothing
    EXPECT_TRUE(level_is_empty());
    // The link exists but its target does not, so opening it fails as for a missing file. Creating
    // the file in the ordinary way would follow the link and make elsewhere.map.
    fs::create_symlink(path("elsewhere.map"), path("dangling.map"));
    load_level(path("dangling.map").c_str());
    EXPECT_FALSE(fs::exists(path("elsewhere.map")));  // never created through a link
}

TEST_F(LevelFileTest, WrittenLevelReadsBackTheSame)
{
    platforms[7] = {-5, 300, 4};
    // All 17 fields in file order; min_offset is the twelfth, -30.
    enemies[4999] = {1, 2, 1, 3, 1, 0, 2, 0, 0, 0, 1, -30, 30, 0, 0, 0, 0};
    masks[1000] = {10, -20, 3};
    std::FILE* out = std::fopen(path("out.map").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(write_level(out));
    // Closing flushes the buffered bytes, so the size and the reload below must come after it.
    std::fclose(out);
    EXPECT_EQ(fs::file_size(path("out.map")), level_file_bytes);
    // Clears the tables so that the values checked below can only have come from the file.
    reset_world();
    load_level(path("out.map").c_str());
    EXPECT_EQ(platforms[7].y, 300);
    EXPECT_EQ(enemies[4999].min_offset, -30);
    EXPECT_EQ(masks[1000].y, -20);
    EXPECT_EQ(platforms[6].image, 0);
}
