#include "transform/domathrotate.h"

#include <cmath>

#include "prefs/configkeys.h"
#include "transform/mathsettings.h"
#include "transform/wordletters.h"

using namespace Interpreter;

namespace {

// Half away from zero; a result that rounds to zero is written "0", never "-0".
double RoundTo3(double value)
{
    return std::round(value * 1000.0) / 1000.0 + 0.0;
}

// The letters of a plane's first and second axis and of their arc centre
// offsets.
struct PlaneLetters {
    int first, second, firstOffset, secondOffset;
};

PlaneLetters LettersOf(int plane)
{
    switch (plane) {
    case DoMathRotate::PLANE_YZ:
        return {PARAM_Y, PARAM_Z, PARAM_J, PARAM_K};
    case DoMathRotate::PLANE_XZ:
        return {PARAM_X, PARAM_Z, PARAM_I, PARAM_K};
    default:
        return {PARAM_X, PARAM_Y, PARAM_I, PARAM_J};
    }
}

double& Coordinate(DoMathRotate::Point& p, int letter)
{
    return letter == PARAM_X ? p.x : letter == PARAM_Y ? p.y : p.z;
}

double Coordinate(const DoMathRotate::Point& p, int letter)
{
    return letter == PARAM_X ? p.x : letter == PARAM_Y ? p.y : p.z;
}

constexpr double kPi = 3.14159265358979323846;

} // namespace

void DoMathRotate::LoadSettings(IMathSettings& settings)
{
    DoMathBase::LoadSettings(settings);
    SetAngle(settings.ReadDouble(ConfigKeys::kAngle, m_angle));
    const long plane = settings.ReadLong(ConfigKeys::kPlane, m_plane);
    if (plane >= PLANE_XY && plane <= PLANE_XZ)
        m_plane = int(plane);
    m_centre.x = settings.ReadDouble(ConfigKeys::kRotateX, m_centre.x);
    m_centre.y = settings.ReadDouble(ConfigKeys::kRotateY, m_centre.y);
    m_centre.z = settings.ReadDouble(ConfigKeys::kRotateZ, m_centre.z);
}

void DoMathRotate::SaveSettings(IMathSettings& settings) const
{
    DoMathBase::SaveSettings(settings);
    settings.WriteDouble(ConfigKeys::kAngle, m_angle);
    settings.WriteLong(ConfigKeys::kPlane, m_plane);
    settings.WriteDouble(ConfigKeys::kRotateX, m_centre.x);
    settings.WriteDouble(ConfigKeys::kRotateY, m_centre.y);
    settings.WriteDouble(ConfigKeys::kRotateZ, m_centre.z);
}

void DoMathRotate::SetAngle(double degrees)
{
    m_angle = degrees;
    m_radians = degrees * kPi / 180.0;
}

DoMathRotate::Point DoMathRotate::Rotate(const Point& p) const
{
    const double c = std::cos(m_radians);
    const double s = std::sin(m_radians);
    const Point& o = m_centre;
    Point r;
    switch (m_plane) {
    case PLANE_XZ:
        r.x = o.x + c * (p.x - o.x) - s * (p.z - o.z);
        r.z = o.z + s * (p.x - o.x) + c * (p.z - o.z);
        break;
    case PLANE_YZ:
        r.z = o.z + c * (p.z - o.z) - s * (p.y - o.y);
        r.y = o.y + s * (p.z - o.z) + c * (p.y - o.y);
        break;
    default:
        r.x = o.x + c * (p.x - o.x) - s * (p.y - o.y);
        r.y = o.y + s * (p.x - o.x) + c * (p.y - o.y);
        break;
    }
    r.x = RoundTo3(r.x);
    r.y = RoundTo3(r.y);
    r.z = RoundTo3(r.z);
    return r;
}

bool DoMathRotate::Compute()
{
    if (!FindWord(PARAM_X) && !FindWord(PARAM_Y) && !FindWord(PARAM_Z))
        return false;
    const PlaneLetters plane = LettersOf(m_plane);

    // An arc's centre turns with its end points. Both offsets of the plane
    // are written, so that an offset left out (meaning 0) does not keep the
    // centre where it was.
    MathWord* firstOffset = FindWord(plane.firstOffset);
    MathWord* secondOffset = FindWord(plane.secondOffset);
    if (firstOffset || secondOffset) {
        Point centre = m_current;
        Coordinate(centre, plane.first) += firstOffset ? firstOffset->oldValue : 0.0;
        Coordinate(centre, plane.second) += secondOffset ? secondOffset->oldValue : 0.0;
        Point turned = Rotate(centre);
        SetOrAdd(plane.firstOffset, Coordinate(turned, plane.first) - Coordinate(m_lastRotated, plane.first));
        SetOrAdd(plane.secondOffset, Coordinate(turned, plane.second) - Coordinate(m_lastRotated, plane.second));
    }

    for (const int letter : {PARAM_X, PARAM_Y, PARAM_Z}) {
        if (const MathWord* word = FindWord(letter)) {
            if (IsAbsolute())
                Coordinate(m_current, letter) = word->oldValue;
            else
                Coordinate(m_current, letter) += word->oldValue;
        }
    }

    const Point previous = m_lastRotated;
    m_lastRotated = Rotate(m_current);
    Point written = m_lastRotated;
    if (!IsAbsolute()) {
        for (const int letter : {plane.first, plane.second})
            Coordinate(written, letter) = Coordinate(m_lastRotated, letter) - Coordinate(previous, letter);
    }
    SetOrAdd(plane.first, Coordinate(written, plane.first));
    SetOrAdd(plane.second, Coordinate(written, plane.second));
    return true;
}
