// Debian ships stb_image_write's code in a shared library for the desktop; the browser's
// program compiles it from the same header.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
