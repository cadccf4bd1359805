/*
 * Checks how Camera fits a box into a canvas, builds its projection and applies view presets, how
 * CameraNavigator turns wheel, key and drag input into zoom, pan and rotation, and how
 * fit_camera_to_path sets the box after a path is loaded. Each test builds a camera with set_size,
 * set_box and update_scale, then apply, which builds the combined matrix that window_position and
 * the helper model_under read. Most tests project a model point with window_position before and
 * after an input and compare the pixels. A freshly fitted camera has zoom 0.9, and a resize or a
 * preset returns to it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "view3d/camera.h"
#include "view3d/cameranavigator.h"
#include "view3d/pathhandover.h"

using Interpreter::Coords;

namespace {

// A camera on an 800 x 400 canvas fitted to a 100 x 50 x 10 box.
Camera wide_camera()
{
    // The calls run in this order: the scale is fitted to the size and the box, and apply builds
    // the combined matrix that every later projection uses.
    Camera c;
    c.set_size(800, 400);
    c.set_box(Coords(0, 0, 0), Coords(100, 50, 10));
    c.update_scale();
    c.apply();
    return c;
}

// The model point shown at a window pixel (y downwards), on the near plane.
glm::vec3 model_under(const Camera& c, int x, int y)
{
    // Turns the pixel into normalized device coordinates and sends it back through the inverse
    // matrix. x runs from -1 at the left edge to 1 at the right. y is flipped because window y
    // grows downwards. z = -1 is the near plane. Dividing by w leaves a model point.
    const glm::vec4 p =
        glm::inverse(c.combined()) * glm::vec4(2.0f * x / c.width() - 1.0f, 1.0f - 2.0f * y / c.height(), -1.0f, 1.0f);
    return glm::vec3(p) / p.w;
}

NavMouseInput mouse(int x, int y, bool left, bool right)
{
    NavMouseInput in;
    in.x = x;
    in.y = y;
    in.left_down = left;
    in.right_down = right;
    return in;
}

NavMouseInput wheel(int x, int y, int rotation)
{
    NavMouseInput in = mouse(x, y, false, false);
    in.is_wheel = true;
    in.wheel_rotation = rotation;
    // 120 counts as one notch, so a rotation of 240 is two notches and -120 * 15 is fifteen
    // notches backwards.
    in.wheel_delta = 120;
    return in;
}

} // namespace

// Canvas and box have the same 2:1 shape. The y scale is 2 / 50 = 0.04, and x is half of that,
// 0.02, because of the aspect. z uses the x scale. Each centring value equals minus the box centre
// times its scale times 0.9: -(50 * 0.02 * 0.9) = -0.9 and -(5 * 0.02 * 0.9) = -0.09.
TEST(CameraFit, FitsYInAWideCanvasAndXInATallOne)
{
    Camera wide = wide_camera();
    EXPECT_FLOAT_EQ(wide.scale().y, 0.04f);
    EXPECT_FLOAT_EQ(wide.scale().x, 0.02f);
    EXPECT_FLOAT_EQ(wide.scale().z, 0.02f);
    EXPECT_FLOAT_EQ(wide.centring().x, -0.9f);
    EXPECT_FLOAT_EQ(wide.centring().y, -0.9f);
    EXPECT_FLOAT_EQ(wide.centring().z, -0.09f);
    EXPECT_FLOAT_EQ(wide.zoom(), 0.9f);

    // Here x fits, with 2 / 100 = 0.02, and y is half of that because the canvas is twice as tall
    // as it is wide. The box centre in x is 0, so the x centring is 0.
    Camera tall;
    tall.set_size(400, 800);
    tall.set_box(Coords(-50, 0, 0), Coords(50, 200, 10));
    tall.update_scale();
    EXPECT_FLOAT_EQ(tall.scale().x, 0.02f);
    EXPECT_FLOAT_EQ(tall.scale().y, 0.01f);
    EXPECT_FLOAT_EQ(tall.scale().z, 0.01f);
    EXPECT_FLOAT_EQ(tall.centring().x, 0.0f);
    EXPECT_FLOAT_EQ(tall.centring().y, -0.9f);
}

TEST(CameraFit, TopViewShowsTheBoxAtNinetyPercentAndPixelSizeIsOnePixel)
{
    Camera c = wide_camera();
    // The box spans the middle 90 % of the canvas's height; y runs downwards.
    const glm::vec2 low = c.window_position({0, 0, 0});
    const glm::vec2 high = c.window_position({100, 50, 0});
    // A fit of 90 % leaves a margin of 5 % at each side: 380 px and 20 px on a 400 px canvas. The
    // width is 800 * 0.9 = 720 px, because the box has the canvas's shape.
    EXPECT_NEAR(low.y, 400 * 0.95, 1e-3);
    EXPECT_NEAR(high.y, 400 * 0.05, 1e-3);
    EXPECT_NEAR(high.x - low.x, 720, 1e-3); // square pixels: 100 mm as wide as 50 mm are high x 2
    // pixel_size is the model length covered by one pixel, here 100 / 720, so a step of that
    // length moves exactly one pixel.
    const glm::vec2 next = c.window_position({c.pixel_size(), 0, 0});
    EXPECT_NEAR(next.x - low.x, 1.0, 1e-4);
}

TEST(CameraFit, ResizeFitsAgainButKeepsPanAndDirection)
{
    Camera c = wide_camera();
    c.preset(Camera::PRESET_FRONT);
    c.pan(30, 0);
    const glm::vec3 pan = c.pan_offset();
    c.zoom_by(1.5f);
    // A new size refits the zoom to 0.9 and leaves the pan and the front direction (0, 1, 0) as
    // they were.
    c.set_size(1000, 300);
    c.update_scale();
    EXPECT_FLOAT_EQ(c.zoom(), 0.9f);
    EXPECT_EQ(c.pan_offset(), pan);
    EXPECT_EQ(c.direction(), glm::vec3(0, 1, 0));
}

TEST(CameraFit, ZeroSizedCanvasAndFlatBoxKeepTheMatrixFinite)
{
    Camera c;
    // A canvas of zero size and a box of zero extent must not divide by zero: apply still succeeds
    // and every matrix entry stays finite.
    c.set_size(0, 0);
    c.set_box(Coords(5, 5, 0), Coords(5, 5, 0));
    c.update_scale();
    ASSERT_TRUE(c.apply());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(std::isfinite(c.combined()[i][j]));
    EXPECT_TRUE(std::isfinite(c.pixel_size()));
}

TEST(CameraFit, ApplyKeepsTheLastMatrixWhileTheBoxIsEmpty)
{
    Camera c = wide_camera();
    const glm::mat4 before = c.combined();
    // With the third argument of set_box true, apply reports false and the combined matrix from
    // the previous box is left untouched.
    c.set_box(Coords(0, 0, 0), Coords(10, 10, 10), true);
    c.update_scale();
    EXPECT_FALSE(c.apply());
    EXPECT_EQ(c.combined(), before);
}

TEST(CameraProjection, DepthFollowsTheOrthographicRangeOfMinus1000To10000)
{
    const glm::mat4 p = Camera().projection_matrix();
    const glm::vec4 v = p * glm::vec4(0, 0, 500, 1);
    // An orthographic depth with near -1000 and far 10000 maps z to -2/(far-near) * z -
    // (far+near)/(far-near). Here far - near = 11000 and far + near = 9000.
    EXPECT_NEAR(v.z, -(2.0 / 11000) * 500 - 9000.0 / 11000, 1e-6);
}

TEST(CameraPresets, SetDirectionUpZoomAndClearThePan)
{
    struct Case {
        int preset;
        glm::vec3 direction;
        glm::vec3 up;
        float zoom;
    };
    // Presets 0 to 5 look along one axis each and fit at 0.9. Preset 6 looks along (1, 1, -1) with
    // up (0.5, 0.5, 0) and fits at 0.8. Every preset also clears the pan and the zoom set before
    // it.
    const Case cases[] = {
        {0, {0, 0, -1}, {0, 1, 0}, 0.9f},       {1, {0, 0, 1}, {0, -1, 0}, 0.9f}, {2, {1, 0, 0}, {0, 0, 1}, 0.9f},
        {3, {-1, 0, 0}, {0, 0, 1}, 0.9f},       {4, {0, 1, 0}, {0, 0, 1}, 0.9f},  {5, {0, -1, 0}, {0, 0, 1}, 0.9f},
        {6, {1, 1, -1}, {0.5f, 0.5f, 0}, 0.8f},
    };
    for (const Case& k : cases) {
        Camera c = wide_camera();
        c.pan(40, -25);
        c.zoom_by(2);
        c.preset(k.preset);
        EXPECT_EQ(c.direction(), k.direction) << k.preset;
        EXPECT_EQ(c.up(), k.up) << k.preset;
        EXPECT_FLOAT_EQ(c.zoom(), k.zoom) << k.preset;
        EXPECT_EQ(c.pan_offset(), glm::vec3(0.0f)) << k.preset;
    }
}

TEST(CameraPresets, IsometricLooksFromTheFrontLeftTopCorner)
{
    Camera c = wide_camera();
    c.preset(Camera::PRESET_ISOMETRIC);
    // The corner (min X, min Y, max Z) is the nearest to the eye.
    const glm::vec3 nearest(0, 0, 10);
    // A smaller clip-space z means nearer to the eye, so each of the other seven corners must have
    // a larger z.
    const float near_depth = (c.combined() * glm::vec4(nearest, 1)).z;
    for (float x : {0.0f, 100.0f})
        for (float y : {0.0f, 50.0f})
            for (float z : {0.0f, 10.0f}) {
                const glm::vec3 corner(x, y, z);
                if (corner != nearest) {
                    EXPECT_LT(near_depth, (c.combined() * glm::vec4(corner, 1)).z);
                }
            }
    // Up is screen-up: Z points up the screen.
    EXPECT_LT(c.window_position({0, 0, 10}).y, c.window_position({0, 0, 0}).y);
}

TEST(CameraPresets, NumberAboveSixOnlyResetsTheZoom)
{
    Camera c = wide_camera();
    c.preset(Camera::PRESET_LEFT);
    c.pan(10, 10);
    c.zoom_by(3);
    const glm::vec3 pan = c.pan_offset();
    // Preset 7 only resets the zoom: the direction (1, 0, 0) of the left preset stays, and so does
    // the pan.
    c.preset(7);
    EXPECT_FLOAT_EQ(c.zoom(), 0.9f);
    EXPECT_EQ(c.direction(), glm::vec3(1, 0, 0));
    EXPECT_EQ(c.pan_offset(), pan);
}

TEST(CameraNavigation, WheelZoomKeepsThePointUnderTheMouse)
{
    struct Case {
        int preset;
        int x, y;
        int rotation;
        float factor;
    };
    // The zoom grows by 0.1 per notch rather than compounding: two notches give 1.2, not 1.21, and
    // one notch back gives 0.9.
    const Case cases[] = {
        {Camera::PRESET_TOP, 600, 100, 120, 1.1f},
        {Camera::PRESET_TOP, 150, 330, -120, 0.9f},
        {Camera::PRESET_ISOMETRIC, 520, 260, 120, 1.1f},
        {Camera::PRESET_FRONT, 90, 40, 240, 1.2f},
    };
    for (const Case& k : cases) {
        Camera c = wide_camera();
        c.preset(k.preset);
        c.pan(17, -9);
        CameraNavigator nav;
        const float zoom = c.zoom();
        const glm::vec3 q = model_under(c, k.x, k.y);
        const NavMouseOutcome out = nav.on_mouse(c, wheel(k.x, k.y, k.rotation));
        EXPECT_TRUE(out.refresh);
        EXPECT_FLOAT_EQ(c.zoom(), zoom * k.factor);
        const glm::vec2 now = c.window_position(q);
        // The pan is whole pixels.
        EXPECT_NEAR(now.x, k.x, 1.0) << k.preset << " " << k.x;
        EXPECT_NEAR(now.y, k.y, 1.0) << k.preset << " " << k.y;
    }
}

TEST(CameraNavigation, FastWheelBackNeverZoomsToNothing)
{
    Camera c = wide_camera();
    CameraNavigator nav;
    // Fifteen notches back would give 1 - 1.5 under the per-notch rule, yet the zoom must stay
    // positive and the pan finite.
    nav.on_mouse(c, wheel(400, 200, -120 * 15));
    EXPECT_GT(c.zoom(), 0.0f);
    EXPECT_TRUE(std::isfinite(c.pan_offset().x) && std::isfinite(c.pan_offset().y));
}

TEST(CameraNavigation, ZoomKeysMultiplyAndAResizeResets)
{
    Camera c = wide_camera();
    CameraNavigator nav;
    EXPECT_TRUE(nav.on_key(c, NavKey::ZoomIn));
    EXPECT_TRUE(nav.on_key(c, NavKey::ZoomIn));
    // Keys multiply rather than add: two ZoomIn presses give 1.1 * 1.1 = 1.21 times the fitted
    // zoom, and ZoomOut then multiplies by 0.9.
    EXPECT_NEAR(c.zoom() / 0.9f, 1.21f, 1e-6);
    EXPECT_TRUE(nav.on_key(c, NavKey::ZoomOut));
    EXPECT_NEAR(c.zoom() / 0.9f, 1.21f * 0.9f, 1e-6);
    c.set_size(640, 480);
    c.update_scale();
    EXPECT_FLOAT_EQ(c.zoom(), 0.9f);
    // A key that is not a navigation key changes nothing and asks for no refresh.
    EXPECT_FALSE(nav.on_key(c, NavKey::Other));
}

TEST(CameraNavigation, ArrowKeysMoveThePictureTwentyPixels)
{
    struct Case {
        NavKey key;
        float dx, dy;
    };
    // Each arrow moves the picture 20 px. Up moves it towards smaller window y.
    const Case cases[] = {{NavKey::Left, -20, 0}, {NavKey::Right, 20, 0}, {NavKey::Up, 0, -20}, {NavKey::Down, 0, 20}};
    for (const Case& k : cases) {
        Camera c = wide_camera();
        c.preset(Camera::PRESET_ISOMETRIC);
        CameraNavigator nav;
        const glm::vec3 p(30, 20, 5);
        const glm::vec2 before = c.window_position(p);
        EXPECT_TRUE(nav.on_key(c, k.key));
        const glm::vec2 after = c.window_position(p);
        // Float matrices and their inverse: a tenth of a pixel.
        EXPECT_NEAR(after.x - before.x, k.dx, 0.1);
        EXPECT_NEAR(after.y - before.y, k.dy, 0.1);
    }
}

TEST(CameraNavigation, LeftDragPansThePictureWithTheMouse)
{
    Camera c = wide_camera();
    c.preset(Camera::PRESET_ISOMETRIC);
    CameraNavigator nav;
    // The model point under the pressed button must follow the mouse through both moves and end
    // under (450, 180).
    const glm::vec3 grabbed = model_under(c, 400, 200);
    const NavMouseOutcome press = nav.on_mouse(c, mouse(400, 200, true, false));
    EXPECT_TRUE(press.capture_mouse);
    EXPECT_EQ(nav.drag(), CameraNavigator::Drag::Pan);
    nav.on_mouse(c, mouse(430, 190, true, false));
    const NavMouseOutcome move = nav.on_mouse(c, mouse(450, 180, true, false));
    EXPECT_TRUE(move.refresh);
    const glm::vec2 now = c.window_position(grabbed);
    EXPECT_NEAR(now.x, 450, 0.1);
    EXPECT_NEAR(now.y, 180, 0.1);
    const NavMouseOutcome release = nav.on_mouse(c, mouse(450, 180, false, false));
    EXPECT_TRUE(release.release_mouse);
    EXPECT_EQ(nav.drag(), CameraNavigator::Drag::None);
}

TEST(CameraNavigation, RightDragRotatesOnlyWhenMovingAlongBothScreenAxes)
{
    Camera c = wide_camera();
    CameraNavigator nav;
    nav.on_mouse(c, mouse(300, 150, false, true));
    EXPECT_EQ(nav.drag(), CameraNavigator::Drag::Rotate);
    // A move along only one screen axis does not rotate, so the top view's direction and up stay
    // exact.
    nav.on_mouse(c, mouse(420, 150, false, true)); // horizontal only
    nav.on_mouse(c, mouse(420, 260, false, true)); // vertical only
    EXPECT_EQ(c.direction(), glm::vec3(0, 0, -1));
    EXPECT_EQ(c.up(), glm::vec3(0, 1, 0));

    nav.on_mouse(c, mouse(440, 280, false, true));
    EXPECT_NE(c.direction(), glm::vec3(0, 0, -1));
    // A rotation keeps the vectors' lengths.
    EXPECT_NEAR(glm::length(c.direction()), 1.0f, 1e-5);
    EXPECT_NEAR(glm::length(c.up()), 1.0f, 1e-5);
    EXPECT_NEAR(glm::dot(c.direction(), c.up()), 0.0f, 1e-5);
    // The rotation turns about the origin: the target stays at zero.
    EXPECT_EQ(c.target(), glm::vec3(0.0f));
}

TEST(CameraNavigation, SecondButtonNeitherStartsNorEndsADrag)
{
    Camera c = wide_camera();
    CameraNavigator nav;
    const glm::vec3 pan = c.pan_offset();
    // Pressing both buttons at once starts no drag and does not capture the mouse.
    EXPECT_FALSE(nav.on_mouse(c, mouse(100, 100, true, true)).capture_mouse);
    EXPECT_EQ(nav.drag(), CameraNavigator::Drag::None);

    nav.on_mouse(c, mouse(100, 100, true, false));
    // Once a pan has started, the other button is ignored: pressing right or releasing left while
    // right stays down keeps the same pan and never rotates.
    nav.on_mouse(c, mouse(110, 100, true, true)); // right pressed too: the pan goes on
    EXPECT_EQ(nav.drag(), CameraNavigator::Drag::Pan);
    nav.on_mouse(c, mouse(120, 100, false, true)); // left released: still the same drag
    EXPECT_EQ(nav.drag(), CameraNavigator::Drag::Pan);
    EXPECT_NE(c.pan_offset(), pan);
    EXPECT_EQ(c.direction(), glm::vec3(0, 0, -1));
}

TEST(PathHandOver, EmptyPathGetsTheDefaultBoxInTopViewAndFlatExtentsAreWidened)
{
    Camera c = wide_camera();
    c.preset(Camera::PRESET_ISOMETRIC);
    c.pan(15, 15);
    // An empty path gets a box of 0..1000, 0..1000, 0..300, a top view and a cleared pan.
    fit_camera_to_path(c, true, Coords(), Coords());
    EXPECT_EQ(c.box_min(), Coords(0, 0, 0));
    EXPECT_EQ(c.box_max(), Coords(1000, 1000, 300));
    EXPECT_EQ(c.direction(), glm::vec3(0, 0, -1));
    EXPECT_EQ(c.pan_offset(), glm::vec3(0.0f));

    c.preset(Camera::PRESET_FRONT);
    c.pan(15, 15);
    // Y and Z have no extent here, so each is widened by 0.5 on both sides: 3 becomes 2.5..3.5 and
    // -1 becomes -1.5..-0.5. The front view is kept, while the pan and the zoom are reset.
    fit_camera_to_path(c, false, Coords(0, 3, -1), Coords(10, 3, -1));
    EXPECT_EQ(c.box_min(), Coords(0, 2.5, -1.5));
    EXPECT_EQ(c.box_max(), Coords(10, 3.5, -0.5));
    EXPECT_EQ(c.direction(), glm::vec3(0, 1, 0)); // the view stays
    EXPECT_EQ(c.pan_offset(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(c.zoom(), 0.9f);
}
