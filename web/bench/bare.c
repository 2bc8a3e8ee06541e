/* The floor of the bench: the least an SDL program built with the game's toolchain does before its
   first frame (a window, a renderer, a cleared and presented screen), on emscripten's main loop. */
#include <SDL2/SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static int frames;

static void frame(void) {
  SDL_SetRenderDrawColor(renderer, 11, 58, 92, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (++frames == 1) EM_ASM({ window.bareFirstFrameMs = performance.now(); });
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 844, 390,
                                        SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) return 1;
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
