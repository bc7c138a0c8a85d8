/*
 * Gets a desktop OpenGL 3.3 core context with no visible window, gives it a framebuffer to draw
 * into, and copies finished frames back to memory. Create tries three ways in turn, each filling a
 * fresh Native, and keeps the first whose context is new enough and whose framebuffer is complete.
 * Drawing goes to drawFbo_; when that is multisampled, ReadPixels resolves it into readFbo_ first.
 * The GL calls act on whichever context is current, so this one has to be current on the calling
 * thread for Bind, ReadPixels and the destructor.
 */
#include "platform/render/capture/offscreen_context.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/render/frame/window_frame.h"

namespace prank {

// An EGL attempt leaves the SDL fields null and the SDL attempt leaves the EGL ones unset, so the
// destructor can test each field and release an attempt that stopped halfway.
struct OffscreenContext::Native {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  SDL_Window* window = nullptr;
  SDL_GLContext sdlContext = nullptr;

  // The context is unbound first because EGL puts off destroying a context that is still current;
  // its surface, and in the SDL case the window, go only after the context that used them.
  ~Native() {
    if (context != EGL_NO_CONTEXT) {
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display, context);
    }
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    // The display stays initialised: the next context reuses it, and terminating it would
    // unload the driver under objects it still keeps for the process.
    if (display != EGL_NO_DISPLAY) eglReleaseThread();
    if (sdlContext) SDL_GL_DeleteContext(sdlContext);
    // A window exists only if TrySdlWindow started the video subsystem, so it also tells that one
    // quit call is owed.
    if (window) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
};

namespace {

// Name and value pairs ended by EGL_NONE, shared by both EGL attempts; TrySdlWindow asks for the
// same version and profile through SDL attributes.
const EGLint kContextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};

// epoxy returns ten times the major version plus the minor, so 3.3 is 33 and 4.6 is 46. It asks
// the current context, so an attempt must have succeeded first.
bool HasGl33() {
  return epoxy_gl_version() >= 33;
}

// Surfaceless Mesa: no window system at all; the context draws only into framebuffer objects.
bool TrySurfaceless(OffscreenContext::Native& n, std::string& why) {
  // With EGL_NO_DISPLAY this queries the client extensions, which can be read before any display
  // exists.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    why = "EGL has no surfaceless platform";
    return false;
  }
  n.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (n.display == EGL_NO_DISPLAY || !eglInitialize(n.display, &major, &minor)) {
    // Cleared so that ~Native does not take the display for one in use.
    n.display = EGL_NO_DISPLAY;
    why = "surfaceless EGL display does not initialise";
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_API) ||
      !epoxy_has_egl_extension(n.display, "EGL_KHR_surfaceless_context")) {
    why = "surfaceless EGL cannot run desktop OpenGL without a surface";
    return false;
  }
  EGLConfig config = nullptr;
  EGLint count = 0;
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  eglChooseConfig(n.display, configAttribs, &config, 1, &count);
  // A driver may list no OpenGL configuration and still make a context without one. Only when that
  // extension is missing too does the attempt end here; otherwise the context is created with
  // EGL_NO_CONFIG_KHR.
  if (count == 0 && !epoxy_has_egl_extension(n.display, "EGL_KHR_no_config_context")) {
    why = "surfaceless EGL offers no OpenGL configuration";
    return false;
  }
  n.context = eglCreateContext(n.display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                               kContextAttribs);
  if (n.context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(n.display, EGL_NO_SURFACE, EGL_NO_SURFACE, n.context)) {
    why = "surfaceless EGL gives no OpenGL 3.3 core context";
    return false;
  }
  return true;
}

// The default EGL display (X11 or Wayland) with a tiny pbuffer as the current surface.
bool TryPbuffer(OffscreenContext::Native& n, std::string& why) {
  n.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  EGLint major = 0, minor = 0;
  if (n.display == EGL_NO_DISPLAY || !eglInitialize(n.display, &major, &minor)) {
    n.display = EGL_NO_DISPLAY;
    why = "no default EGL display";
    return false;
  }
  eglBindAPI(EGL_OPENGL_API);
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(n.display, configAttribs, &config, 1, &count) || count == 0) {
    why = "EGL offers no pbuffer configuration";
    return false;
  }
  // The size does not depend on the frame's: the surface only serves to make the context current,
  // while frames go into drawFbo_ at the size asked for.
  const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
  n.surface = eglCreatePbufferSurface(n.display, config, pbufferAttribs);
  n.context = eglCreateContext(n.display, config, EGL_NO_CONTEXT, kContextAttribs);
  // Both results are checked together after both calls; whichever object was made stays in n, and
  // ~Native releases it.
  if (n.surface == EGL_NO_SURFACE || n.context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(n.display, n.surface, n.surface, n.context)) {
    why = "EGL pbuffer gives no OpenGL 3.3 core context";
    return false;
  }
  return true;
}

// Needs no EGL calls of its own. SDL_GL_CreateContext also makes the new context current, so there
// is no separate step for that as in the EGL attempts.
bool TrySdlWindow(OffscreenContext::Native& n, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("SDL video does not start: ") + SDL_GetError();
    return false;
  }
  // These have to come before SDL_CreateWindow, since SDL chooses the window's pixel format and
  // the context from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  n.window =
      SDL_CreateWindow("prankster offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!n.window) {
    why = std::string("no hidden SDL window: ") + SDL_GetError();
    // Without a window ~Native will not quit the subsystem, so it is done here. When the context
    // fails further down, the window exists and ~Native does both.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  n.sdlContext = SDL_GL_CreateContext(n.window);
  if (!n.sdlContext) {
    why = std::string("no OpenGL 3.3 core context in a hidden SDL window: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace

OffscreenContext::OffscreenContext() = default;

// The returned pointer alone tells success: if an early attempt fails and a later one works, error
// still holds the early reason.
std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height,
                                                           std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "offscreen size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
    return nullptr;
  }
  std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
  ctx->width_ = width;
  ctx->height_ = height;
  struct Attempt {
    const char* name;
    bool (*run)(Native&, std::string&);
  };
  const Attempt attempts[] = {{"EGL surfaceless", TrySurfaceless},
                              {"EGL pbuffer", TryPbuffer},
                              {"SDL hidden window", TrySdlWindow}};
  error.clear();
  for (const Attempt& a : attempts) {
    // A new Native for each attempt, so no handle of a failed one is mistaken for part of the
    // next.
    ctx->native_ = std::make_unique<Native>();
    std::string why;
    if (a.run(*ctx->native_, why)) {
      if (!HasGl33()) {
        why = "the context is older than OpenGL 3.3";
      } else if (ctx->MakeWindowLikeFramebuffer()) {
        ctx->path_ = a.name;
        return ctx;
      } else {
        why = "no complete framebuffer";
      }
    }
    // Reasons are joined in order, as in "EGL surfaceless: EGL has no surfaceless platform; EGL
    // pbuffer: no default EGL display".
    error += (error.empty() ? "" : "; ") + std::string(a.name) + ": " + why;
    // Frees the failed attempt's context before the next one starts. After the last attempt it
    // also leaves native_ null, which keeps the destructor from calling GL without a context.
    ctx->native_.reset();
  }
  return nullptr;
}

bool OffscreenContext::MakeWindowLikeFramebuffer() {
  // Where the window smooths its edges it draws into a multisampled buffer of its own
  // (WindowFrame) with 24 bits of depth, and so does this. Elsewhere (a software GL) it draws
  // into the window's back buffer, whose depth is the deepest the GL offers (32 bits) and whose
  // rows run top down in memory: the rasteriser then works out each pixel's depth from the other
  // edge, and two faces at the same depth (walls flush at a corner) or a pixel centre on an edge
  // come out another way. A buffer of that depth laid out as the window's (where the GL can)
  // gives the window's very pixels.
  if (WindowFrame::SmoothWorthwhileHere()) {
    if (MakeFramebuffer(WindowFrame::kSamples, GL_DEPTH24_STENCIL8, false)) return true;
  } else if (MakeFramebuffer(0, GL_DEPTH_COMPONENT32,
                             epoxy_has_gl_extension("GL_MESA_framebuffer_flip_y"))) {
    return true;
  }
  // Reached when the preferred buffer was refused or incomplete: one sample, 24 bits of depth,
  // rows bottom up.
  return MakeFramebuffer(0, GL_DEPTH24_STENCIL8, false);
}

// Builds drawFbo_ and, for samples above 0, readFbo_ to resolve into. On failure all five ids are
// 0 again, so it can be called once more with other settings.
bool OffscreenContext::MakeFramebuffer(int samples, unsigned depthFormat, bool windowRows) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (samples > maxSamples) return false;
  samples_ = samples;
  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glGenRenderbuffers(1, &colorRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  // With 0 samples this is the same as glRenderbufferStorage, so one path serves both kinds of
  // buffer.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, width_, height_);
  // A format without stencil bits cannot be attached to the combined depth and stencil point; the
  // framebuffer would be incomplete.
  glFramebufferRenderbuffer(
      GL_FRAMEBUFFER,
      depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
      GL_RENDERBUFFER, depthRb_);
  if (windowRows) glFramebufferParameteriMESA(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // glReadPixels cannot read a multisampled framebuffer, so a second one with a single sample
  // takes the resolved colour. It needs no depth, as only colour is copied.
  if (ok && samples > 0) {
    glGenFramebuffers(1, &readFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, readFbo_);
    glGenRenderbuffers(1, &readRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, readRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, readRb_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (!ok) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &drawFbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    if (readFbo_) glDeleteFramebuffers(1, &readFbo_);
    if (readRb_) glDeleteRenderbuffers(1, &readRb_);
    drawFbo_ = colorRb_ = depthRb_ = readFbo_ = readRb_ = 0;
    return false;
  }
  // readFbo_ may be the one bound now, and the viewport still has the size of the context's own
  // surface; Bind sets both right for drawing.
  Bind();
  return true;
}

// This body runs before native_ is destroyed, so the context still exists while its objects are
// deleted.
OffscreenContext::~OffscreenContext() {
  if (native_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (readFbo_) glDeleteFramebuffers(1, &readFbo_);
    const GLuint rbs[] = {colorRb_, depthRb_, readRb_};
    for (GLuint rb : rbs) {
      if (rb) glDeleteRenderbuffers(1, &rb);
    }
  }
}

void OffscreenContext::Bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

// Leaves drawFbo_ bound again, so drawing can go on after a read without a call to Bind.
void OffscreenContext::ReadPixels(std::vector<std::uint8_t>& rgba) {
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo_);
    // Resolving samples requires source and destination rectangles of the same size, which holds
    // because both buffers are made width_ x height_.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  }
  // Qualified because the member of the same name hides the free function here.
  prank::ReadPixels(0, 0, width_, height_, rgba);
  Bind();
}

// w and h must not be negative. They are widened before multiplying, so a large frame does not
// overflow int; 16 x 16 pixels give 1024 bytes.
void ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) {
  rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // 4 is GL's default; whatever alignment was set before the call is not kept.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

}  // namespace prank
