// How the browser pane puts its pages on the screen when OpenGL runs on the
// processor rather than a graphics card.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

// Where the only OpenGL is a software renderer (Mesa's llvmpipe on virtual
// machines, remote desktops, machines without a working driver, Xvfb),
// WebKitGTK's GPU compositing still composites every frame of a playing
// video through it: two llvmpipe threads rasterising and a copy of each
// decoded frame into a texture made the pane cost 2.5 to 3 times Chromium's
// processor time for a 1080p video. Painting the page on the processor, as
// Chromium without a GPU does, costs well under half of that. With a real
// GPU the engine's default (GPU compositing) is left alone.
// Sets the view's policy accordingly; asks OpenGL once, on the first call.
// A user who set WebKitGTK's own WEBKIT_FORCE_COMPOSITING_MODE or
// WEBKIT_DISABLE_COMPOSITING_MODE has chosen: the engine's choice then.
void ChooseCompositing(WebKitSettings* settings);

// Whether the renderer string OpenGL gives (GL_RENDERER) names a software
// renderer: Mesa's llvmpipe, softpipe and swrast, Google's SwiftShader,
// Microsoft's WARP ("Microsoft Basic Render Driver") or a generic
// "Software Rasterizer". An empty string (no OpenGL could be asked) counts
// as one: the engine could not composite on a GPU either.
bool IsSoftwareRenderer(std::string_view renderer);
