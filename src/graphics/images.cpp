// Loading the picture set: fixed names, a fixed order, colour keys and the
// digits' alpha. A missing verified picture ends the game with a message.
#include "graphics/images.h"

#include <cstdio>
#include <cstdlib>
#include <string>

std::array<SDL_Surface*, 21> player_images{};
std::array<SDL_Surface*, 10> bullet_images{};
std::array<SDL_Surface*, 10> mask_images{};
std::array<SDL_Surface*, 10> platform_images{};
std::array<std::array<SDL_Surface*, enemy_frames + 1>, 21> enemy_images{};
std::array<SDL_Surface*, 6> particle_images{};
std::array<SDL_Surface*, 10> digit_images{};
SDL_Surface* title_image = nullptr;
SDL_Surface* game_over_image = nullptr;
SDL_Surface* background_image = nullptr;

namespace {

// Names are written the game's way, with a backslash after the folder; the
// messages print them so. Only the file system sees the slash.
constexpr char folder[] = "images\\";
constexpr char folder_on_disk[] = "images/";

constexpr Uint8 digit_alpha = 128;
constexpr int exit_missing_picture = 1;

constexpr char player_message[] = "Player bitmap loading Problem!";
constexpr char file_message[] = "Bitmap bitmap loading Problem on file:";
constexpr char enemy_message[] = "Enemy bitmap loading Problem on file:";

std::string name_of(const std::string& file)
{
    return folder + file + ".bmp";
}

std::string path_on_disk(const std::string& name)
{
    return folder_on_disk + name.substr(sizeof folder - 1);
}

SDL_Surface* load_picture(const std::string& name)
{
    SDL_RWops* stream = SDL_RWFromFile(path_on_disk(name).c_str(), "rb");
    if (stream == nullptr)
        return nullptr;
    return SDL_LoadBMP_RW(stream, 1);
}

// Magenta is transparent, in whatever format the picture's file has.
void set_colour_key(SDL_Surface* image)
{
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, SDL_MapRGB(image->format, 255, 0, 255));
}

// The line goes out before SDL shuts down, so a full-screen mode never stays
// switched and the message is not lost in a buffer.
[[noreturn]] void fail(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
    SDL_Quit();
    std::exit(exit_missing_picture);
}

// A picture the game cannot do without: the player's, a bullet, mask,
// platform, enemy or particle picture.
SDL_Surface* load_verified(const std::string& name, const std::string& message)
{
    SDL_Surface* image = load_picture(name);
    if (image == nullptr)
        fail(message);
    set_colour_key(image);
    return image;
}

SDL_Surface* load_file_picture(const std::string& file)
{
    const std::string name = name_of(file);
    return load_verified(name, file_message + name);
}

} // namespace

void load_images()
{
    // The title, game-over, digit and background pictures may be missing:
    // such a picture stays null and is simply never drawn.
    title_image = load_picture(name_of(title_picture));

    game_over_image = load_picture(name_of(game_over_picture));
    if (game_over_image != nullptr)
        set_colour_key(game_over_image);

    for (int d = 0; d < digit_pictures; ++d) {
        digit_images[d] = load_picture(name_of(std::to_string(d)));
        if (digit_images[d] != nullptr) {
            set_colour_key(digit_images[d]);
            SDL_SetAlpha(digit_images[d], SDL_SRCALPHA, digit_alpha);
        }
    }

    for (int n = 1; n <= player_pictures; ++n)
        player_images[n] = load_verified(name_of(player_stem + std::to_string(n)), player_message);
    for (int n = 1; n <= bullet_pictures; ++n)
        bullet_images[n] = load_file_picture(bullet_stem + std::to_string(n));
    for (int n = 1; n <= mask_pictures; ++n)
        mask_images[n] = load_file_picture(mask_stem + std::to_string(n));
    for (int n = 1; n <= platform_pictures; ++n)
        platform_images[n] = load_file_picture(platform_stem + std::to_string(n));
    for (int t = 1; t <= enemy_types; ++t) {
        for (int f = 1; f <= enemy_frames; ++f) {
            const std::string name = name_of(enemy_stem + std::to_string(t) + "-" + std::to_string(f));
            enemy_images[t][f] = load_verified(name, enemy_message + name);
        }
    }
    for (int n = 1; n <= particle_pictures; ++n)
        particle_images[n] = load_file_picture(particle_stem + std::to_string(n));

    background_image = load_picture(name_of(background_picture));
}

SDL_Surface* enemy_image(int64_t type, int64_t frame)
{
    if (type < 0 || type >= static_cast<int64_t>(enemy_images.size()))
        return nullptr;
    return image_at(enemy_images[static_cast<std::size_t>(type)], frame);
}
