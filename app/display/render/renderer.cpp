#include "app/display/render/renderer.h"

#include "app/display/gl.h"
#include "app/display/window.h"
#include "app/scene/palette.h"
#include "app/scene/simplifypath.h"
#include "app/teaching/vectors.h"

#include <algorithm>
#include <string>

namespace app::display {

namespace {

bool softwarerasteriser(const std::string &name) {
    return name.find("llvmpipe") != std::string::npos ||
           name.find("softpipe") != std::string::npos ||
           name.find("Software") != std::string::npos ||
           name.find("SwiftShader") != std::string::npos ||
           name.find("GDI Generic") != std::string::npos;
}

} // namespace

Renderer::~Renderer() {
    if (initialised_) {
        releasemultisample();
    }
}

bool Renderer::init(std::string &error) {
    initialised_ = true;
    if (!solids_.init(error) || !lines_.init(error)) {
        return false;
    }
    trail_.create();
    prediction_.create();
    for (Polyline &l : previews_) {
        l.create();
    }
    for (Polyline &l : goalrings_) {
        l.create();
    }

    // Smooth edges by multisampling, except on software rasterisers (see
    // docs/performance.md).
    GLint maxsamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxsamples);
    samples_ = softwarerasteriser(renderername()) ? 0 : std::min(4, static_cast<int>(maxsamples));
    // The multisampled picture is resolved into the window's buffer by a
    // copy, which is allowed only into a single-sampled buffer of exactly
    // the same format: RGB without alpha where the window is opaque (as the
    // page's canvas is), RGBA where it has alpha.
    msaaformat_ = windowalphabits() > 0 ? GL_RGBA8 : GL_RGB8;
    GLint windowsamples = 0;
    glGetIntegerv(GL_SAMPLES, &windowsamples);
    if (windowsamples > 0) {
        samples_ = 0;
    }
    // Without multisampling a mesh's outline is as hard as a traced one, so
    // spheres are traced there: two triangles instead of hundreds. With it,
    // meshes keep their smoothed outlines.
    solids_.settraced(samples_ == 0);

    glEnable(GL_DEPTH_TEST);
    enablemultisampling();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = glerrortext(e) + " while setting up";
        return false;
    }
    return true;
}

// How far a drawn path may stray from the full one: a quarter of a pixel at
// the view's centre, well inside the soft edge of a line two pixels wide.
// Points that change the picture by less are left out (each segment has a
// cost of its own, see docs/performance.md).
double Renderer::pathtolerance() const {
    return 0.25 * 2.0 * range_ / static_cast<double>(std::min(fbwidth_, fbheight_));
}

// Appends the points of `points` worth drawing to the line buffer.
void Renderer::appendpath(const std::vector<sim::Vec3> &points, Thinned &thinned, float alpha) {
    const double tolerance = pathtolerance();
    if (points != thinned.points || tolerance != thinned.tolerance) {
        thinned.points = points;
        thinned.tolerance = tolerance;
        simplifypath(
            points.size(), [&](std::size_t i) { return points[i]; }, tolerance, thinned.kept);
    }
    for (const std::size_t i : thinned.kept) {
        appendpoint(linebuffer_, points[i], alpha);
    }
}

void Renderer::drawtrail(const Trail &t, const Palette &colours) {
    const double tolerance = pathtolerance();
    // Laps of a closed orbit lie far closer together than a tenth of a pixel.
    overlap_.update(t, 0.4 * tolerance);
    if (t.revision() != trailrevision_ || tolerance != trailtolerance_ ||
        colours.trailoldest != trailoldest_) {
        trailrevision_ = t.revision();
        trailoldest_ = colours.trailoldest;
        trailtolerance_ = tolerance;
        const std::size_t n = t.size();
        // Older points fade so the direction of motion reads at a glance.
        trailalpha_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const float age = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0F;
            trailalpha_[i] = colours.trailoldest + (1.0F - colours.trailoldest) * age;
        }
        overlap_.resolve(trailalpha_);
        const std::vector<char> &hidden = overlap_.hidden();
        const std::vector<Layers> &layers = overlap_.layers();
        // Each run of segments that are drawn, thinned on its own; between
        // two runs a gap, its ends marked with a negative opacity.
        startline(linebuffer_);
        for (std::size_t i = 0; i + 1 < n;) {
            if (hidden[i] != 0) {
                ++i;
                continue;
            }
            std::size_t end = i + 1; // the run's last point
            while (end + 1 < n && hidden[end] == 0) {
                ++end;
            }
            appendgap(linebuffer_, t.point(i));
            simplifypath(
                end - i + 1, [&](std::size_t k) { return t.point(i + k); }, tolerance, kept_);
            for (const std::size_t k : kept_) {
                const Layers &l = layers[i + k];
                appendpoint(linebuffer_, t.point(i + k), l.alpha, l.layers);
            }
            i = end;
        }
        padends(linebuffer_);
        trail_.upload(linebuffer_);
    }
    lines_.draw(trail_, colours.trail);
}

bool Renderer::preparemultisample(int fbwidth, int fbheight) {
    if (samples_ == 0) {
        return false;
    }
    if (msaafbo_ != 0 && fbwidth == msaawidth_ && fbheight == msaaheight_) {
        return true;
    }
    releasemultisample();
    glGenFramebuffers(1, &msaafbo_);
    glGenRenderbuffers(2, msaabuffers_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaafbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaabuffers_[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, msaaformat_, fbwidth, fbheight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              msaabuffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, msaabuffers_[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, fbwidth,
                                     fbheight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              msaabuffers_[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        releasemultisample();
        samples_ = 0; // draw straight into the window from now on
        return false;
    }
    msaawidth_ = fbwidth;
    msaaheight_ = fbheight;
    return true;
}

void Renderer::releasemultisample() {
    if (msaafbo_ != 0) {
        glDeleteFramebuffers(1, &msaafbo_);
        glDeleteRenderbuffers(2, msaabuffers_);
    }
    msaafbo_ = 0;
    msaabuffers_[0] = msaabuffers_[1] = 0;
}

// The two-body orbit that the current relative state of the test body
// about the central body predicts, as the frame sampled it.
void Renderer::drawprediction(const std::vector<sim::Vec3> &path, const Palette &colours) {
    if (path.size() < 2) {
        return;
    }
    startline(linebuffer_);
    appendpath(path, predictionpath_, colours.orbitopacity);
    padends(linebuffer_);
    prediction_.upload(linebuffer_);
    lines_.draw(prediction_, colours.orbit);
}

// The orbits the four kicks would give, faint and each dashed its own way,
// under the predicted orbit: only what is in view, in a bounded number of
// points whatever the orbit and the zoom (see dashline).
void Renderer::drawpreviews(const std::array<KickPreviewPath, 4> &previews,
                            const Palette &colours) {
    for (std::size_t i = 0; i < previews.size(); ++i) {
        const std::vector<sim::Vec3> &points = previews[i].points;
        startline(linebuffer_);
        appendpath(points, previewpaths_[i], colours.previewopacity);
        dashline(linebuffer_, previewdashes[i], previewdashunit * range_, dashview_, dashscratch_);
        if (points.size() < 2) {
            linebuffer_.clear(); // no orbit for this kick: draw nothing
        } else {
            padends(linebuffer_);
        }
        previews_[i].upload(linebuffer_);
        lines_.draw(previews_[i], colours.preview);
    }
}

// The goal's circles, faint and dashed, as the frame laid them out.
void Renderer::drawgoalrings(const std::vector<GoalRingDashes> &rings, const Palette &colours) {
    for (std::size_t i = 0; i < rings.size() && i < goalrings_.size(); ++i) {
        startline(linebuffer_);
        if (rings[i].drawn) {
            for (const std::vector<sim::Vec3> &dash : rings[i].dashes) {
                for (std::size_t k = 0; k < dash.size(); ++k) {
                    if (k == 0) {
                        appendgap(linebuffer_, dash[k]);
                    }
                    appendpoint(linebuffer_, dash[k], colours.goalopacity);
                }
            }
            padends(linebuffer_);
        }
        if (linebuffer_.size() <= pointfloats) {
            linebuffer_.clear();
        }
        goalrings_[i].upload(linebuffer_);
        lines_.draw(goalrings_[i], colours.goal);
    }
}

void Renderer::draw(const FrameView &frame) {
    const int fbwidth = frame.width, fbheight = frame.height;
    if (fbwidth <= 0 || fbheight <= 0) {
        return; // minimised: nothing to draw into
    }
    const bool multisample = preparemultisample(fbwidth, fbheight);
    glBindFramebuffer(GL_FRAMEBUFFER, multisample ? msaafbo_ : 0);
    glViewport(0, 0, fbwidth, fbheight);
    const Palette &colours = palette(frame.theme);
    glClearColor(colours.background.r, colours.background.g, colours.background.b, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Camera &cam = frame.camera;
    const float aspect = static_cast<float>(fbwidth) / static_cast<float>(fbheight);
    fbwidth_ = fbwidth;
    fbheight_ = fbheight;
    range_ = cam.range();
    const glm::mat4 view = cam.view();
    const glm::mat4 projection = cam.projection(static_cast<double>(aspect));
    viewproj_ = projection * view;
    dashview_ = DashView{glm::dmat4(viewproj_), cam.distance()};
    solids_.setview(view, projection, aspect, fbheight);
    lines_.setview(viewproj_, fbwidth, fbheight, colours.linewidth * frame.pixelscale);

    // The predicted orbit, with the overlay that explains it.
    const bool prediction = frame.overlay && !frame.frozen && frame.central.has_value();
    // The solids first, one kind after the other (each change of shaders
    // has a cost of its own, see docs/performance.md).
    for (const SceneShown::Body &b : frame.bodies) {
        if (b.shown) {
            const sim::Body body{b.pos, b.vel, 0.0, b.radius, b.colour};
            solids_.drawsphere(Sphere{&body});
        }
    }
    if (prediction) {
        for (const std::optional<sim::Vec3> &apsis : {frame.periapsis, frame.apoapsis}) {
            if (apsis) {
                solids_.drawbead(*apsis, colours.orbit);
            }
        }
    }
    solids_.drawarrow(frame.pointer);
    // The velocity, the pull and the velocity triangle, with the vectors on.
    for (const Arrow &a : frame.vectors) {
        solids_.drawarrow(a);
    }
    // The predicted orbit over the trail where the two run together.
    if (frame.trail != nullptr) {
        drawtrail(*frame.trail, colours);
    }
    if (!frame.goalringdashes.empty()) {
        drawgoalrings(frame.goalringdashes, colours);
    }
    if (frame.previewpaths != nullptr) {
        drawpreviews(*frame.previewpaths, colours);
    }
    if (prediction) {
        drawprediction(frame.orbitpath, colours);
    }
    glBindVertexArray(0);

    if (multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaafbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, fbwidth, fbheight, 0, 0, fbwidth, fbheight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

} // namespace app::display
