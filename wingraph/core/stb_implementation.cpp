// The stb libraries' implementations, compiled here from their headers so
// that every target (desktop, browser, Windows) builds them the same way.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
