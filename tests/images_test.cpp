// SPDX-License-Identifier: GPL-3.0-or-later
// load_images over a folder of small BMPs written for each test: which file
// fills which entry, colour keys and alpha, and the first-failure messages.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/picture_set.h"
#include "graphics/view.h"
#include "support/game_test.h"
#include "support/graphics_pixels.h"
#include "support/picture_entries.h"

namespace {

namespace fs = std::filesystem;

using Entry = PictureEntry;

// Runs load_images against real BMP files and checks the global picture tables it fills. The
// fixture makes a temporary working folder with one picture for each entry of the picture set, its
// width telling which file it came from. Tests then remove, damage or replace files, load again,
// and look at the tables, the surfaces' flags, drawn pixels or the failure handed back. Loading
// follows a fixed order and stops at the first required picture that fails. The last part checks
// surface shapes directly, without files.
std::vector<Entry> picture_set()
{
    return picture_entries();
}

// These two fill their area with no see-through colour, so they must load without a colour key.
bool opaque(const std::string& file)
{
    return file == title_picture || file == background_picture;
}

// The last of a run ("particle4"), as the picture set counts them.
std::string last_of(const char* stem, int count)
{
    return stem + std::to_string(count);
}

const std::string last_enemy = enemy_stem + std::to_string(enemy_types) + "-" + std::to_string(enemy_frames);

// Digit pictures are named by the bare digit, "0" to "9", and the other names in the set are
// longer.
bool is_digit(const std::string& file)
{
    return file.size() == 1;
}

// A fresh working directory with every picture in images/: the k-th picture
// in loading order is k + 1 pixels wide, white with a magenta top-left pixel,
// stored 24 bits deep.
class ImagesTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        previous_dir_ = fs::current_path();
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a literal.
        char pattern[] = "/tmp/ledgeshot-images-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "images");
        // Picture paths are relative to the working directory, both in load_images and in file_of,
        // so this must come before the first picture is written.
        fs::current_path(dir_);
        const std::vector<Entry> set = picture_set();
        // The width is the picture's identity: the first in the set is 1 pixel wide, the second 2,
        // and so on, which lets a test see that a file landed in the right entry.
        for (std::size_t k = 0; k < set.size(); ++k)
            write_picture(set[k].file, static_cast<int>(k) + 1);
    }

    // The game keeps its pictures to the end; a test frees what it loaded.
    void TearDown() override
    {
        // Pictures are freed before the base class tears down, and the working directory is left
        // before it is deleted, so the next test does not start in a folder that is gone.
        free_loaded();
        fs::current_path(previous_dir_);
        fs::remove_all(dir_);
        GameTest::TearDown();
    }

    static void free_loaded() { free_images(); }

    static fs::path file_of(const std::string& file) { return fs::path("images") / (file + ".bmp"); }

    // Writes a picture two pixels high, so even the one-pixel-wide first picture has a white pixel
    // below its magenta corner. An existing file of that name is replaced.
    static void write_picture(const std::string& file, int width)
    {
        SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, width, 2, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
        ASSERT_NE(picture, nullptr);
        SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 255, 255, 255));
        SDL_Rect corner{0, 0, 1, 1};
        SDL_FillRect(picture, &corner, SDL_MapRGB(picture->format, 255, 0, 255));
        ASSERT_EQ(SDL_SaveBMP(picture, file_of(file).c_str()), 0);
        SDL_FreeSurface(picture);
    }

    static void write_bytes(const std::string& file, const std::string& bytes)
    {
        std::ofstream(file_of(file), std::ios::binary) << bytes;
    }

    // The failure load_images gives back: the line the game prints for it.
    // The picture it names on disk must be the given one. What loaded before
    // it is freed again.
    static std::string failing_load_line(const std::string& file)
    {
        const std::optional<PictureFailure> failure = load_images();
        // Freeing comes before the checks so that the early return below leaves no surfaces loaded
        // either.
        free_loaded();
        if (!failure) {
            // A fatal assertion returns without a value, which a function giving back a string
            // cannot do; this records the failure and returns normally.
            ADD_FAILURE() << "every picture loaded";
            return {};
        }
        // The path has a forward slash because it is the file really opened, while the printed
        // lines name the file with a backslash.
        EXPECT_EQ(failure->path, "images/" + file + ".bmp");
        return failure->line;
    }

    fs::path previous_dir_;
    fs::path dir_;
};

TEST_F(ImagesTest, EveryFileFillsItsOwnEntry)
{
    EXPECT_FALSE(load_images().has_value());
    const std::vector<Entry> set = picture_set();
    for (std::size_t k = 0; k < set.size(); ++k) {
        ASSERT_NE(*set[k].image, nullptr) << set[k].file;
        EXPECT_EQ((*set[k].image)->w, static_cast<int>(k) + 1) << set[k].file;
    }
    // The tables count from 1, so entry 0 and the one past the last picture must stay null. A
    // loader that was off by one would fill one of them.
    for (SDL_Surface* unused : {player_images[0], player_images[player_pictures + 1], player_images.back(),
                                bullet_images[0], bullet_images[bullet_pictures + 1], mask_images[mask_pictures + 1],
                                platform_images[platform_pictures + 1], enemy_images[enemy_types + 1][1],
                                enemy_images[1][0], particle_images[particle_pictures + 1]})
        EXPECT_EQ(unused, nullptr);
}

TEST_F(ImagesTest, ColourKeysAlphaAndFormatsAsLoaded)
{
    load_images();
    for (const Entry& entry : picture_set()) {
        const SDL_Surface* image = *entry.image;
        ASSERT_NE(image, nullptr) << entry.file;
        // The surfaces are not converted to the screen's format on loading, so the 24 bits of the
        // test files must still be there.
        EXPECT_EQ(image->format->BitsPerPixel, 24) << entry.file << " kept in its file's format";
        EXPECT_EQ((image->flags & SDL_SRCCOLORKEY) != 0, !opaque(entry.file)) << entry.file;
        EXPECT_EQ(image->flags & SDL_RLEACCELOK, 0u) << entry.file;
        if (!opaque(entry.file)) {
            // The key is compared as a pixel value of this picture's own format, since that is how
            // SDL stores it.
            EXPECT_EQ(image->format->colorkey, SDL_MapRGB(image->format, 255, 0, 255)) << entry.file;
        }
        EXPECT_EQ((image->flags & SDL_SRCALPHA) != 0, is_digit(entry.file)) << entry.file;
        if (is_digit(entry.file)) {
            EXPECT_EQ(image->format->alpha, 128) << entry.file;
        }
    }
}

TEST_F(ImagesTest, KeyedPicturesLeaveMagentaOutAndDigitsBlendHalf)
{
    load_images();
    use_screen(64, 4);
    paint(screen, 0x000000);
    draw_image(0, 0, platform_images[3]);
    // The corner is magenta and keyed out, so the black screen shows through; the pixel next to it
    // is white and drawn.
    EXPECT_EQ(pixel_at(screen, 0, 0), 0x000000u);
    EXPECT_EQ(pixel_at(screen, 1, 0), 0xffffffu);
    draw_image(30, 0, title_image);
    // The title has no colour key, so its magenta corner is drawn as it is.
    EXPECT_EQ(pixel_at(screen, 30, 0), magenta);
    draw_image(50, 0, digit_images[4]);
    EXPECT_EQ(pixel_at(screen, 50, 0), 0x000000u);
    // White at alpha 128 over black gives about 255 * 128 / 255 = 128. The margin of 2 allows for
    // the rounding of SDL's blitters.
    const uint32_t blended = pixel_at(screen, 51, 0);
    EXPECT_NEAR(static_cast<int>(blended & 0xff), 128, 2);
}

TEST_F(ImagesTest, PalettedPictureKeysThePaletteEntryForMagenta)
{
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 2, 8, 0, 0, 0, 0);
    ASSERT_NE(picture, nullptr);
    // Magenta is put in the last of the four entries, index 3. In a paletted picture the colour
    // key is an index and not a colour, so 3 is what the key must become.
    SDL_Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {10, 20, 30, 0}, {255, 0, 255, 0}};
    SDL_SetColors(picture, colours, 0, 4);
    ASSERT_EQ(SDL_SaveBMP(picture, file_of("mask2").c_str()), 0);
    SDL_FreeSurface(picture);
    load_images();
    EXPECT_EQ(mask_images[2]->format->BitsPerPixel, 8);
    EXPECT_EQ(mask_images[2]->format->colorkey, 3u);
}

// The title, game-over, digit and background pictures may be missing or
// unreadable: the game goes on and never draws them.
TEST_F(ImagesTest, UnverifiedPicturesMayBeMissing)
{
    for (const char* file : {"image2", "nolives", "0", "9", "image1"})
        fs::remove(file_of(file));
    // A file that exists but holds no bitmap must be passed over just like those removed above.
    write_bytes("3", "not a picture");
    load_images();
    EXPECT_EQ(title_image, nullptr);
    EXPECT_EQ(game_over_image, nullptr);
    EXPECT_EQ(background_image, nullptr);
    EXPECT_EQ(digit_images[0], nullptr);
    EXPECT_EQ(digit_images[3], nullptr);
    EXPECT_EQ(digit_images[9], nullptr);
    EXPECT_NE(digit_images[1], nullptr);
    // The last particle picture is still there, so the gaps did not end the loading early.
    EXPECT_NE(particle_images[particle_pictures], nullptr);
    // A null picture must draw nothing, so the fill colour has to survive both calls.
    paint(screen, 0x123456);
    draw_image(0, 0, title_image);
    draw_background(0, 0);
    EXPECT_EQ(pixel_at(screen, 0, 0), 0x123456u);
}

TEST_F(ImagesTest, FirstMissingVerifiedPictureIsGivenBack)
{
    struct Case { std::vector<std::string> missing; std::string first; std::string line; };
    // Where two files are missing, the one earlier in loading order is reported, whatever their
    // order in the list: vantu1 comes before enemy1-1, enemy2-3 before particle1, and bullet3
    // before mask1. Player pictures share one line that names no file, so the path in the failure
    // is what tells vantu7 from vantu16.
    const std::vector<Case> cases = {
        {{"vantu7"}, "vantu7", "Player bitmap loading Problem!"},
        {{"vantu16"}, "vantu16", "Player bitmap loading Problem!"},
        {{last_of(particle_stem, particle_pictures)}, last_of(particle_stem, particle_pictures),
         "Bitmap bitmap loading Problem on file:images\\" + last_of(particle_stem, particle_pictures) + ".bmp"},
        {{last_enemy}, last_enemy, "Enemy bitmap loading Problem on file:images\\" + last_enemy + ".bmp"},
        {{"plat3"}, "plat3", "Bitmap bitmap loading Problem on file:images\\plat3.bmp"},
        {{"bullet3", "mask1"}, "bullet3", "Bitmap bitmap loading Problem on file:images\\bullet3.bmp"},
        {{"enemy1-1", "vantu1"}, "vantu1", "Player bitmap loading Problem!"},
        {{"particle1", "enemy2-3"}, "enemy2-3", "Enemy bitmap loading Problem on file:images\\enemy2-3.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The files are moved out of images and not deleted, so they can be put back and the next
        // case starts from a full set.
        for (const std::string& file : c.missing)
            fs::rename(file_of(file), dir_ / (file + ".away"));
        EXPECT_EQ(failing_load_line(c.first), c.line);
        EXPECT_EQ(background_image, nullptr);  // nothing after the failure is loaded
        for (const std::string& file : c.missing)
            fs::rename(dir_ / (file + ".away"), file_of(file));
    }
}

TEST_F(ImagesTest, UnreadableFileFailsLikeAMissingOne)
{
    // These 14 bytes are as long as a BMP file header and start with its mark, but nothing follows
    // to describe the picture.
    const std::string header_only = std::string("BM") + std::string(12, '\0');
    for (const std::string& bytes : {std::string(), std::string("garbage, not a bitmap"), header_only}) {
        write_bytes("mask3", bytes);
        EXPECT_EQ(failing_load_line("mask3"), "Bitmap bitmap loading Problem on file:images\\mask3.bmp");
    }
    fs::remove(file_of("mask3"));
    // A folder in the picture's place is a case of its own: the name exists, yet no picture can be
    // read from it.
    fs::create_directory(file_of("mask3"));
    EXPECT_EQ(failing_load_line("mask3"), "Bitmap bitmap loading Problem on file:images\\mask3.bmp");
}

// A pipe with no writer in a picture's place would block its open for ever.
TEST_F(ImagesTest, PipeInAPicturesPlaceFailsLikeAMissingOne)
{
    fs::remove(file_of("enemy2-3"));
    ASSERT_EQ(mkfifo(file_of("enemy2-3").c_str(), 0600), 0);
    // If the load does block, SIGALRM ends the test program after five seconds instead of leaving
    // it stuck. alarm(0) cancels this once the load has returned.
    alarm(5);
    EXPECT_EQ(failing_load_line("enemy2-3"), "Enemy bitmap loading Problem on file:images\\enemy2-3.bmp");
    alarm(0);
    fs::remove(file_of("nolives"));
    ASSERT_EQ(mkfifo(file_of("nolives").c_str(), 0600), 0);
    // The first pipe has to leave before a real picture is written, since opening it for writing
    // would block too. With enemy2-3 whole again, loading gets past the required pictures and the
    // pipe at nolives is met as an optional one.
    fs::rename(file_of("enemy2-3"), dir_ / "away");
    write_picture("enemy2-3", 3);
    alarm(5);
    load_images();
    alarm(0);
    EXPECT_EQ(game_over_image, nullptr);
}

// Surfaces as SDL's loader can hand them over from bad headers: only those
// its blitters handle are kept. As shapes, since neither library makes most
// of them on request.
TEST(KeepIfDrawable, KeepsOnlyShapesTheBlittersCanDraw)
{
    struct Case {
        const char* what;
        int w, h, bits, bytes;
        bool has_palette;
        Uint32 rmask, gmask, bmask;
        int pitch_change;  // added to the pitch of a whole row
        bool kept;
    };
    // Each refused row breaks a rule that the kept rows obey. A palette goes with 8 bits and masks
    // with the deeper formats; masks must be unbroken runs of bits that fit the depth and do not
    // overlap, as 0xffff00 and 0xff00 do; and the pitch must cover a row. In the wrapped row,
    // 16384 pixels of 4 bytes make 65536, and the change of -65536 leaves a pitch of 0.
    const Case cases[] = {
        {"8-bit with a palette", 4, 2, 8, 1, true, 0, 0, 0, 0, true},
        {"15-bit", 4, 2, 15, 2, false, 0x7c00, 0x03e0, 0x001f, 0, true},
        {"16-bit", 4, 2, 16, 2, false, 0xf800, 0x07e0, 0x001f, 0, true},
        {"24-bit", 4, 2, 24, 3, false, 0xff0000, 0xff00, 0xff, 0, true},
        {"32-bit", 4, 2, 32, 4, false, 0xff0000, 0xff00, 0xff, 0, true},
        {"32-bit, pitch padded", 4, 2, 32, 4, false, 0xff0000, 0xff00, 0xff, 8, true},
        {"8-bit with masks and no palette", 4, 2, 8, 1, false, 0xe0, 0x1c, 0x03, 0, false},
        {"24-bit with a palette", 4, 2, 24, 3, true, 0xff0000, 0xff00, 0xff, 0, false},
        {"12-bit", 4, 2, 12, 2, false, 0xf00, 0xf0, 0xf, 0, false},
        {"16-bit in 4 bytes", 4, 2, 16, 4, false, 0xf800, 0x07e0, 0x001f, 0, false},
        {"16-bit, masks past its bits", 4, 2, 16, 2, false, 0xb3b3b3ff, 0xb3b3b3b3, 0xb3b3b3b3, 0, false},
        {"32-bit, overlapping masks", 4, 2, 32, 4, false, 0xffff00, 0xff00, 0xff, 0, false},
        {"32-bit, a mask of 10 bits", 4, 2, 32, 4, false, 0x3ff00000, 0xffc00, 0x3ff, 0, false},
        {"16-bit, a mask with a gap", 4, 2, 16, 2, false, 0xf801, 0x07e0, 0x001e, 0, false},
        {"4-bit", 4, 2, 4, 1, true, 0, 0, 0, 0, false},
        {"64-bit", 4, 2, 64, 8, false, 0xff0000, 0xff00, 0xff, 0, false},
        {"pitch below a row", 4, 2, 32, 4, false, 0xff0000, 0xff00, 0xff, -1, false},
        {"pitch wrapped to 0", 16384, 1, 32, 4, false, 0xff0000, 0xff00, 0xff, -65536, false},
        {"no width", 0, 2, 32, 4, false, 0xff0000, 0xff00, 0xff, 0, false},
        {"no height", 4, 0, 32, 4, false, 0xff0000, 0xff00, 0xff, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pitch is worked out from the row: 4 pixels of 4 bytes give 16, so the padded case
        // has 24 and is kept, while the short one has 15 and is refused.
        const SurfaceShape shape{true, c.w, c.h, c.w * c.bytes + c.pitch_change, c.bits, c.bytes,
                                 c.has_palette, c.rmask, c.gmask, c.bmask, 0};
        EXPECT_EQ(drawable(shape), c.kept);
        // The same shape without pixels must be refused in every case, including those otherwise
        // kept.
        SurfaceShape no_pixels = shape;
        no_pixels.has_pixels = false;
        EXPECT_FALSE(drawable(no_pixels));
    }
}

// Real surfaces, as either SDL 1.2 makes them: their shape is read right and
// they come back as they went in.
TEST(KeepIfDrawable, KeepsTheSurfacesSdlMakes)
{
    for (int bits : {8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        // Zero masks leave the choice to SDL, which picks its usual ones for the depth and gives
        // an 8-bit surface a palette.
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 3, bits, 0, 0, 0, 0);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        const SurfaceShape shape = shape_of(*surface);
        EXPECT_EQ(shape.w, 5);
        EXPECT_EQ(shape.bits_per_pixel, bits);
        EXPECT_EQ(shape.has_palette, bits == 8);
        // A kept surface comes back as the same pointer and not as a copy, so there is still just
        // one to free.
        EXPECT_EQ(keep_if_drawable(surface), surface);
        SDL_FreeSurface(surface);
    }
    EXPECT_EQ(keep_if_drawable(nullptr), nullptr);
}

TEST_F(ImagesTest, NoImagesFolderAtAll)
{
    // With no folder the first picture in loading order is the one to fail, so the failure names
    // vantu1.
    fs::remove_all(dir_ / "images");
    EXPECT_EQ(failing_load_line("vantu1"), "Player bitmap loading Problem!");
}

} // namespace
