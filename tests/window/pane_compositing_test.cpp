// Which OpenGL renderers the pane takes for software: with one, it paints
// pages on the processor; with a GPU's, it leaves the engine's compositing.
#include <gtest/gtest.h>

#include "host/desktop/pane_compositing.h"

TEST(PaneCompositing, TellsSoftwareRenderersFromGpus) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI Intel(R) HD Graphics (SKL GT2) on swrast", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Software Rasterizer", true},
      {"Microsoft Basic Render Driver", true},
      {"", true},  // no OpenGL at all: the engine could not composite on a GPU either
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Intel(R) UHD Graphics 630 (CFL GT2))", false},
      {"Apple M1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
  }
}
