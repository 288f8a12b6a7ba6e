// The pieces of the renderer choice that do not need a display: reading TAMIRU_RENDERER, telling
// a software rasteriser by its GL renderer string, and looking for a GPU's device node.
#include "platform/renderer_choice.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace tamiru {
namespace {

TEST(RendererChoiceTest, ReadsTheRequestAndWarnsOfUnknownValues) {
  struct Case {
    const char* value;
    RendererRequest request;
    bool warns;
  };
  const Case cases[] = {
      {nullptr, RendererRequest::kAutomatic, false},   {"", RendererRequest::kAutomatic, false},
      {"software", RendererRequest::kSoftware, false}, {"gpu", RendererRequest::kGpu, false},
      {"opengl", RendererRequest::kAutomatic, true},   {"GPU", RendererRequest::kAutomatic, true},
  };
  for (const Case& c : cases) {
    std::string warning;
    EXPECT_EQ(ParseRendererRequest(c.value, &warning), c.request) << (c.value ? c.value : "unset");
    EXPECT_EQ(!warning.empty(), c.warns) << warning;
    if (c.warns) {
      EXPECT_NE(warning.find(c.value), std::string::npos) << warning;
      EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
    }
  }
}

TEST(RendererChoiceTest, TellsSoftwareRasterisersFromGpus) {
  EXPECT_TRUE(IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRasteriser("softpipe"));
  EXPECT_TRUE(IsSoftwareRasteriser("Software Rasterizer"));
  EXPECT_FALSE(IsSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  // A GPU driver built with LLVM names it too, but is no software rasteriser.
  EXPECT_FALSE(IsSoftwareRasteriser("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"));
  EXPECT_FALSE(IsSoftwareRasteriser("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
  EXPECT_FALSE(IsSoftwareRasteriser(""));
}

TEST(RendererChoiceTest, FindsAGpuByItsDeviceNode) {
  testing::TempDir noGpu;
  EXPECT_FALSE(HasGpuDeviceNode(noGpu.path()));
  noGpu.WriteFile("dri/.hidden", "");
  EXPECT_FALSE(HasGpuDeviceNode(noGpu.path()));

  testing::TempDir dri;
  dri.WriteFile("dri/renderD128", "");
  EXPECT_TRUE(HasGpuDeviceNode(dri.path()));

  testing::TempDir nvidia;
  nvidia.WriteFile("nvidiactl", "");
  EXPECT_TRUE(HasGpuDeviceNode(nvidia.path()));
}

}  // namespace
}  // namespace tamiru
