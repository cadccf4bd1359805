// Mirroring of the tool path about a line parallel to the Y axis (the X
// values mirrored) or to the X axis (the Y values mirrored) through a
// centre. Positions in absolute distance mode mirror about the centre,
// incremental moves and arc centre offsets change sign, arc centres given
// as positions (G90.1) mirror about the centre. In a plane that holds the
// mirrored axis the path turns the other way round, so G2 and G3 swap and
// so do the sides of cutter compensation (G41 and G42, G41.1 and G42.1).
// Radii (R) and every other word stay as written; lines in machine
// coordinates or about offsets and stored positions (G53, G10, G92 and its
// forms, G28.1, G30.1) are left as they are.
#pragma once

#include "transform/domathbase.h"

class DoMathMirror : public DoMathBase {
public:
    enum Axis {
        MIRROR_X = 0, // the X values mirrored
        MIRROR_Y = 1,
    };

    int GetAxis() const { return m_axis; }
    void SetAxis(int axis) { m_axis = axis; }
    // The centre's coordinate of the mirrored axis.
    double GetCentre() const { return m_centre; }
    void SetCentre(double centre) { m_centre = centre; }

    static const char* const kComputed;

protected:
    bool Compute() override;
    bool TakesEveryLine() const override { return true; }

private:
    int m_axis = MIRROR_X;
    double m_centre = 0.0;
};
