#include "view3d/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

using Interpreter::Coords;

namespace {

struct PresetView {
    glm::vec3 direction;
    glm::vec3 up;
    float zoom;
};

const PresetView PRESETS[] = {
    {{0, 0, -1}, {0, 1, 0}, Camera::DEFAULT_ZOOM},         // top
    {{0, 0, 1}, {0, -1, 0}, Camera::DEFAULT_ZOOM},         // bottom
    {{1, 0, 0}, {0, 0, 1}, Camera::DEFAULT_ZOOM},          // left
    {{-1, 0, 0}, {0, 0, 1}, Camera::DEFAULT_ZOOM},         // right
    {{0, 1, 0}, {0, 0, 1}, Camera::DEFAULT_ZOOM},          // front
    {{0, -1, 0}, {0, 0, 1}, Camera::DEFAULT_ZOOM},         // back
    {{1, 1, -1}, {0.5f, 0.5f, 0}, Camera::ISOMETRIC_ZOOM}, // isometric
};

// Extent of the box along one axis for the fit. A flat box would give an
// infinite scale; the drawing hand-over widens flat extents, so this only
// keeps the matrix finite when a caller forgets to.
double fit_extent(double min, double max)
{
    const double extent = max - min;
    return extent != 0 && std::isfinite(extent) ? extent : 1.0;
}

} // namespace

Coords Camera::default_box_min()
{
    return Coords(0, 0, 0);
}
Coords Camera::default_box_max()
{
    return Coords(1000, 1000, 300);
}

Camera::Camera() : box_min_(default_box_min()), box_max_(default_box_max())
{
    update_scale();
    apply();
}

void Camera::set_size(int width, int height)
{
    width_ = width;
    height_ = height;
}

void Camera::set_box(const Coords& min, const Coords& max, bool empty)
{
    box_min_ = min;
    box_max_ = max;
    box_empty_ = empty;
}

void Camera::update_scale()
{
    // A viewport without area (not yet laid out) is treated as square.
    const float aspect = width_ > 0 && height_ > 0 ? float(width_) / float(height_) : 1.0f;
    if (aspect < 1.0f) {
        scale_.x = float(2.0 / fit_extent(box_min_.x, box_max_.x));
        scale_.y = scale_.x * aspect;
        scale_.z = scale_.x * aspect;
    } else {
        scale_.y = float(2.0 / fit_extent(box_min_.y, box_max_.y));
        scale_.x = scale_.y / aspect;
        scale_.z = scale_.y / aspect;
    }
    zoom_ = DEFAULT_ZOOM;
    centring_.x = float(box_max_.x * 0.5 + box_min_.x * 0.5) * scale_.x * -0.9f;
    centring_.y = float(box_max_.y * 0.5 + box_min_.y * 0.5) * scale_.y * -0.9f;
    centring_.z = float(box_max_.z * 0.5 + box_min_.z * 0.5) * scale_.z * -0.9f;
}

glm::mat4 Camera::projection_matrix() const
{
    return glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -1000.0f, 10000.0f);
}

glm::mat4 Camera::view_matrix() const
{
    return glm::lookAt(target_ - direction_, target_, up_);
}

glm::mat4 Camera::model_matrix() const
{
    const glm::vec3 zoomed = zoom_ * scale_;
    return glm::scale(glm::translate(glm::mat4(1.0f), centring_ + pan_), zoomed);
}

bool Camera::apply()
{
    if (box_empty_)
        return false;
    pixel_size_ = (2.0f / safe_width()) / (zoom_ * scale_.x);
    combined_ = projection_matrix() * view_matrix() * model_matrix();
    return true;
}

void Camera::preset(int number)
{
    if (number < PRESET_TOP || number > PRESET_ISOMETRIC) {
        zoom_ = DEFAULT_ZOOM;
        apply();
        return;
    }
    const PresetView& view = PRESETS[number];
    direction_ = view.direction;
    up_ = view.up;
    zoom_ = view.zoom;
    pan_ = glm::vec3(0.0f);
    apply();
}

glm::vec3 Camera::unproject(float ndc_x, float ndc_y) const
{
    const glm::vec4 p = glm::inverse(combined_) * glm::vec4(ndc_x, ndc_y, -1.0f, 1.0f);
    return glm::vec3(p) / p.w;
}

glm::vec2 Camera::window_position(const glm::vec3& model_point) const
{
    const glm::vec4 s = combined_ * glm::vec4(model_point, 1.0f);
    return glm::vec2((s.x / s.w * 0.5f + 0.5f) * safe_width(), (0.5f - s.y / s.w * 0.5f) * safe_height());
}

void Camera::zoom_at(int mouse_x, int mouse_y, float factor)
{
    apply(); // a pan since the last paint has not reached the matrix yet
    const float w = safe_width();
    const float h = safe_height();
    // The model point under the mouse; the window's y runs downwards.
    const glm::vec3 q = unproject(2.0f * mouse_x / w - 1.0f, 1.0f - 2.0f * mouse_y / h);
    zoom_ *= factor;
    apply();
    // Shift the picture so that the point comes back under the mouse.
    const glm::vec2 now = window_position(q);
    pan(int(float(mouse_x) - now.x), int(now.y - float(mouse_y)));
}

void Camera::pan(int dx, int dy)
{
    apply();
    const float w = safe_width();
    const float h = safe_height();
    const int cx = width_ / 2;
    const int cy = height_ / 2;
    const glm::vec3 a = unproject(2.0f * cx / w - 1.0f, 2.0f * cy / h - 1.0f);
    const glm::vec3 b = unproject(2.0f * (cx + dx) / w - 1.0f, 2.0f * (cy + dy) / h - 1.0f);
    const glm::vec3 d = b - a;
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z))
        return;
    pan_ += zoom_ * scale_ * d;
    apply();
}

void Camera::rotate(int x, int y, int prev_x, int prev_y)
{
    const float w = safe_width();
    const float h = safe_height();
    const glm::vec2 a(2.0f * (prev_x / w - 0.5f), 2.0f * ((1.0f - prev_y / h) - 0.5f));
    const glm::vec2 b(2.0f * (x / w - 0.5f), 2.0f * ((1.0f - y / h) - 0.5f));
    if (b.x == a.x || b.y == a.y)
        return;
    const float z = std::sqrt(std::fabs(1.0f - a.x * a.x - a.y * a.y));
    const glm::vec2 d = (b - a) * 5.1f;
    // Rotation axis in screen coordinates, then in the world.
    const glm::vec3 n(-z * d.y, z * d.x, a.x * d.y - a.y * d.x);
    const glm::vec3 axis = glm::cross(direction_, up_) * n.x + up_ * n.y - direction_ * n.z;
    const float axis_length = glm::length(axis);
    // A zero axis (a drag straight away from the trackball's rim) has no
    // direction to turn about; normalising it would poison the camera.
    if (!(axis_length > 1e-12f) || !std::isfinite(axis_length))
        return;
    const float angle = glm::length(d);
    const glm::mat4 r = glm::rotate(glm::mat4(1.0f), angle, axis / axis_length);
    direction_ = glm::vec3(glm::vec4(direction_, 0.0f) * r);
    up_ = glm::vec3(glm::vec4(up_, 0.0f) * r);
    apply();
}
