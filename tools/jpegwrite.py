"""Writes RGBA canvas rows as a baseline JPEG through the SDL2_image library the game itself
uses (IMG_SaveJPG), so the generators need no imaging package of their own.

write_jpeg(path, width, height, rows, quality=90): rows as for pngwrite (width * 4 bytes each,
RGBA); the alpha is dropped, JPEG has none.
"""
import ctypes
import ctypes.util
import os

SDL_PIXELFORMAT_ABGR8888 = 0x16762004  # bytes R, G, B, A in memory on a little-endian machine


def _library(names):
    for name in names:
        try:
            return ctypes.CDLL(name)
        except OSError:
            continue
    found = ctypes.util.find_library(names[0].split(".so")[0].replace("lib", "", 1))
    if found:
        return ctypes.CDLL(found)
    raise OSError("cannot load %s (install libsdl2-image-2.0-0)" % names[0])


def write_jpeg(path, width, height, rows, quality=90):
    sdl = _library(["libSDL2-2.0.so.0"])
    image = _library(["libSDL2_image-2.0.so.0"])
    sdl.SDL_CreateRGBSurfaceWithFormatFrom.restype = ctypes.c_void_p
    sdl.SDL_CreateRGBSurfaceWithFormatFrom.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                        ctypes.c_int, ctypes.c_uint32]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    sdl.SDL_GetError.restype = ctypes.c_char_p
    image.IMG_SaveJPG.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    pixels = ctypes.create_string_buffer(b"".join(bytes(r) for r in rows), width * height * 4)
    surface = sdl.SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888)
    if not surface:
        raise RuntimeError("SDL_CreateRGBSurfaceWithFormatFrom: %s" % sdl.SDL_GetError())
    try:
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        if image.IMG_SaveJPG(surface, path.encode(), quality) != 0:
            raise RuntimeError("IMG_SaveJPG %s: %s" % (path, sdl.SDL_GetError()))
    finally:
        sdl.SDL_FreeSurface(surface)
