// Loading the graphics driver ahead of the renderer: which files it reaches for under each
// setting SDL and Mesa honour, that it reaches for nothing where the renderer will not use
// OpenGL, that a driver name cannot lead it out of the driver directory, and that missing
// libraries leave it with nothing loaded rather than in trouble.
#include "engine/sdl/graphics_warmup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wl {
namespace {

GraphicsWarmupEnv onX11() {
  GraphicsWarmupEnv e;
  e.x11Display = ":0";
  return e;
}

const std::string kMesaVendor = "/usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0";

TEST(GraphicsWarmup, ReachesForTheLibrariesTheRendererWillOpen) {
  struct Case {
    const char* name;
    GraphicsWarmupEnv env;
    std::vector<std::string> libraries;
    std::string vendorPath;
    std::string driver;
  };
  auto with = [](auto change) {
    GraphicsWarmupEnv e = onX11();
    change(e);
    return e;
  };
  GraphicsWarmupEnv wayland;
  wayland.waylandDisplay = "wayland-0";
  GraphicsWarmupEnv nothing;
  const std::vector<std::string> glx{"libGL.so.1", "libGLX_mesa.so.0"};
  const std::vector<Case> cases{
      {"X11 with Mesa", onX11(), glx, kMesaVendor, "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"},
      {"SDL told which GL library",
       with([](auto& e) { e.openglLibrary = "/opt/gl/libGL.so.1"; }),
       {"/opt/gl/libGL.so.1", "libGLX_mesa.so.0"},
       "/usr/lib64/libGLX_mesa.so.0",
       "/usr/lib64/dri/swrast_dri.so"},
      {"another vendor",
       with([](auto& e) { e.glxVendor = "nvidia"; }),
       {"libGL.so.1", "libGLX_nvidia.so.0"},
       "/usr/lib/libGLX_nvidia.so.0",
       ""},
      {"driver directories named", with([](auto& e) { e.driverSearchPath = "/opt/dri:/usr/lib/dri"; }), glx,
       kMesaVendor, "/opt/dri/swrast_dri.so"},
      {"driver named", with([](auto& e) { e.driverOverride = "iris"; }), glx, kMesaVendor,
       "/usr/lib/x86_64-linux-gnu/dri/iris_dri.so"},
      {"driver name climbing out", with([](auto& e) { e.driverOverride = "../../tmp/x"; }), glx, kMesaVendor, ""},
      {"vendor library not found", onX11(), glx, "", ""},
      {"X11 asked for by name", with([](auto& e) { e.videoDriver = "x11"; }), glx, kMesaVendor,
       "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"},
      {"OpenGL ES renderer", with([](auto& e) { e.renderDriver = "opengles2"; }), glx, kMesaVendor,
       "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"},
      {"Wayland only",
       wayland,
       {"libEGL.so.1", "libEGL_mesa.so.0"},
       "/usr/lib/libEGL_mesa.so.0",
       "/usr/lib/dri/swrast_dri.so"},
      {"software renderer", with([](auto& e) { e.renderDriver = "software"; }), {}, kMesaVendor, ""},
      {"drawing off screen", with([](auto& e) { e.videoDriver = "offscreen"; }), {}, kMesaVendor, ""},
      {"no display at all", nothing, {}, kMesaVendor, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(graphicsLibrariesBeforeDriver(c.env), c.libraries);
    EXPECT_EQ(graphicsDriverFile(c.env, c.vendorPath), c.driver);
  }
}

TEST(GraphicsWarmup, LoadsWhatIsThereAndSkipsWhatIsNot) {
#if defined(__linux__)
  // A library every Linux system has stands in for the GL library; the vendor library is
  // missing, so no driver is looked for.
  GraphicsWarmupEnv e = onX11();
  e.openglLibrary = "libm.so.6";
  e.glxVendor = "wavelorn-no-such-vendor";
  GraphicsWarmup warmup(e);
  const std::vector<std::string> loaded = warmup.loaded();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].front(), '/') << loaded[0];
  EXPECT_NE(loaded[0].find("libm.so.6"), std::string::npos) << loaded[0];
#endif
  GraphicsWarmupEnv missing = onX11();
  missing.openglLibrary = "/wavelorn/no/such/libGL.so.1";
  missing.glxVendor = "wavelorn-no-such-vendor";
  GraphicsWarmup none(missing);
  EXPECT_TRUE(none.loaded().empty());

  GraphicsWarmupEnv offscreen = onX11();
  offscreen.videoDriver = "offscreen";
  GraphicsWarmup idle(offscreen);
  EXPECT_TRUE(idle.loaded().empty());
}

}  // namespace
}  // namespace wl
