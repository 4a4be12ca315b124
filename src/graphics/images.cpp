// Loading the picture set.
#include "graphics/images.h"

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

void load_images()
{
}
