// Rotation of the tool path about a centre in one plane: the end points of
// the moves and the centres of arcs given by I, J, K, in absolute and
// incremental distance mode. Results are rounded to three decimals.
#pragma once

#include "transform/domathbase.h"

class DoMathRotate : public DoMathBase {
public:
    enum Plane {
        PLANE_XY = 1,
        PLANE_YZ = 2,
        PLANE_XZ = 3,
    };
    struct Point {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };

    void LoadSettings(IMathSettings& settings) override;
    void SaveSettings(IMathSettings& settings) const override;

    double GetAngle() const { return m_angle; }
    // Degrees, counter-clockwise.
    void SetAngle(double degrees);
    int GetPlane() const { return m_plane; }
    void SetPlane(int plane) { m_plane = plane; }
    const Point& GetCentre() const { return m_centre; }
    void SetCentre(const Point& centre) { m_centre = centre; }

    // p turned about the centre in the plane; the coordinate outside the
    // plane comes out as 0, every result rounded to three decimals.
    Point Rotate(const Point& p) const;

protected:
    bool Compute() override;

private:
    double m_angle = 0.0; // degrees
    double m_radians = 0.0;
    int m_plane = PLANE_XY;
    Point m_centre;
    Point m_lastRotated; // where the previous line ended, rotated
    Point m_current;     // where the current line ends, as written
};
