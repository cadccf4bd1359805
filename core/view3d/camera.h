// The 3D view's camera: fits the tool path's bounding box into the canvas,
// holds the zoom, the pan and the viewing direction, and builds the
// orthographic projection the canvas loads. Toolkit-free; the canvas gives
// it the viewport size and loads combined() into its projection stack.
#pragma once

#include <glm/glm.hpp>

#include "interpreter/types.h"

class Camera {
public:
    enum Preset {
        PRESET_TOP = 0,
        PRESET_BOTTOM = 1,
        PRESET_LEFT = 2,
        PRESET_RIGHT = 3,
        PRESET_FRONT = 4,
        PRESET_BACK = 5,
        PRESET_ISOMETRIC = 6
    };
    static constexpr float DEFAULT_ZOOM = 0.9f;
    static constexpr float ISOMETRIC_ZOOM = 0.8f;

    // The box an empty path shows: (0, 0, 0) - (1000, 1000, 300).
    static Interpreter::Coords default_box_min();
    static Interpreter::Coords default_box_max();

    // Top view of the default box, fitted, pan 0.
    Camera();

    // Viewport size in pixels, from the canvas's size handler. The caller
    // fits again afterwards (update_scale).
    void set_size(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Bounding box of the path. While the box is marked empty apply() keeps
    // the last matrix.
    void set_box(const Interpreter::Coords& min, const Interpreter::Coords& max, bool empty = false);
    const Interpreter::Coords& box_min() const { return box_min_; }
    const Interpreter::Coords& box_max() const { return box_max_; }
    bool box_empty() const { return box_empty_; }

    // Fits the box into the viewport: sets the scale and the centring and
    // resets the zoom to 0.9. Pan and direction are kept.
    void update_scale();
    void reset_pan() { pan_ = glm::vec3(0.0f); }

    // Recomputes the pixel size and the combined matrix. Returns false (and
    // changes nothing) while the box is marked empty.
    bool apply();

    // projection x view x model, column-major, for the GL projection stack;
    // the model-view stack stays the identity. Valid after apply().
    const glm::mat4& combined() const { return combined_; }
    const float* combined_data() const { return &combined_[0][0]; }
    glm::mat4 projection_matrix() const;
    glm::mat4 view_matrix() const;
    glm::mat4 model_matrix() const;

    // Model units per screen pixel along X at the current zoom (last apply).
    float pixel_size() const { return pixel_size_; }

    // Selects one of the seven presets; any other number resets the zoom only.
    void preset(int number);

    // Zooms by factor keeping the model point under the mouse (window pixels,
    // y downwards) where it is on screen.
    void zoom_at(int mouse_x, int mouse_y, float factor);
    // Zooms by factor about the current centring (the zoom keys).
    void zoom_by(float factor)
    {
        zoom_ *= factor;
        apply();
    }
    // Moves the picture by dx pixels to the right and dy pixels up.
    void pan(int dx, int dy);
    // Trackball rotation for a mouse move from (prev_x, prev_y) to (x, y),
    // window pixels. A move along one screen axis alone does not rotate.
    void rotate(int x, int y, int prev_x, int prev_y);

    float zoom() const { return zoom_; }
    void set_zoom(float zoom) { zoom_ = zoom; }
    const glm::vec3& scale() const { return scale_; }
    const glm::vec3& centring() const { return centring_; }
    const glm::vec3& pan_offset() const { return pan_; }
    const glm::vec3& target() const { return target_; }
    const glm::vec3& direction() const { return direction_; }
    const glm::vec3& up() const { return up_; }

    // Where a model point appears, in window pixels with y downwards
    // (by the matrix of the last apply).
    glm::vec2 window_position(const glm::vec3& model_point) const;

private:
    // The model point at normalised device x, y on the near plane.
    glm::vec3 unproject(float ndc_x, float ndc_y) const;
    float safe_width() const { return width_ > 0 ? float(width_) : 1.0f; }
    float safe_height() const { return height_ > 0 ? float(height_) : 1.0f; }

    glm::vec3 scale_{1.0f};
    glm::vec3 centring_{0.0f};
    float zoom_ = DEFAULT_ZOOM;
    glm::vec3 pan_{0.0f};
    float pixel_size_ = 1.0f;
    glm::vec3 target_{0.0f};
    glm::vec3 direction_{0.0f, 0.0f, -1.0f};
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    glm::mat4 combined_{1.0f};
    int width_ = 0;
    int height_ = 0;
    Interpreter::Coords box_min_;
    Interpreter::Coords box_max_;
    bool box_empty_ = false;
};
