// The one translation unit that holds the stb image writer the GL backend's screenshots use
// (stb_truetype's lives with the font metrics).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
