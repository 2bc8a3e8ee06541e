// The SDL types the backend's headers mention, declared without pulling SDL into their users.
#pragma once

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct Mix_Chunk;
using TTF_Font = struct _TTF_Font;
