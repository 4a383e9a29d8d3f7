// The yardstick for the start-up benchmark (startup.py): the least an SDL2
// program can do to show something, a window with a renderer and one cleared
// frame presented. It prints "first frame shown" on standard error as soon as
// the frame is presented, then waits to be stopped, so the benchmark can read
// its peak memory at the same moment as the game's.
//
// It uses SDL directly on purpose: it stands for any program, not for our engine.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "min_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("min_sdl_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "min_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 40, 32, 32, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "first frame shown\n");
  std::fflush(stderr);

  // Keep the window alive until the benchmark ends it (or the window is closed).
  for (bool running = true; running;) {
    SDL_Event event;
    while (SDL_WaitEventTimeout(&event, 100)) {
      if (event.type == SDL_QUIT) running = false;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
