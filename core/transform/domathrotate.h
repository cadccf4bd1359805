// Rotation of the tool path about a centre in one plane. Positions given in
// absolute distance mode turn about the centre; incremental moves and arc
// centre offsets turn as vectors (about no centre); arc centres given as
// positions (G90.1) turn about the centre. Every written number is the
// rotated value rounded to the decimals of the unit, taken from the rotated
// positions themselves, so that rounding never adds up along a program.
//
// A word of the plane that a line lacks is added only when the tool's
// place in that axis changes, so lines without a word of the plane (G43 H1
// Z50, G0 Z5 at the start) stay as they are. Lines in machine coordinates
// or about offsets and stored positions (G53, G10, G92 and its forms,
// G28.1, G30.1) are left as written, and so is a G28/G30 whose point is not
// given in full in the plane; after them the tool's place in the plane is
// not known. An arc in another plane (a G19 arc in an XY rotation) is an
// error unless the angle is a whole number of turns.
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
    // plane stays as it is.
    Point Rotate(const Point& p) const;

protected:
    bool Compute() override;

private:
    // Rotate(p) with each coordinate rounded to the decimals written.
    Point RotateRounded(const Point& p) const;
    // Writes the plane's two words of a line or arc centre: present words
    // take their new value, absent ones are added when they differ from
    // unchanged (the value of an absent word).
    void WritePair(int firstLetter, int secondLetter, double first, double second, double firstUnchanged,
                   double secondUnchanged);
    // The turned end of a G28/G30 line's point, when it gives the point in
    // full in the plane.
    bool TurnThroughPoint();

    double m_angle = 0.0; // degrees
    double m_radians = 0.0;
    int m_plane = PLANE_XY;
    Point m_centre;
    Point m_current; // where the tool is, as the program is written
};
