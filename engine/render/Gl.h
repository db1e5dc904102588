#pragma once
// OpenGL ES 3.0 declarations for the renderer's own sources. Nothing outside
// engine/render includes this.

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>
