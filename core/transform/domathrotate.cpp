#include "transform/domathrotate.h"

#include <cmath>

#include "prefs/configkeys.h"
#include "transform/linescanner.h"
#include "transform/mathsettings.h"
#include "transform/numberformat.h"
#include "transform/transformerror.h"
#include "transform/wordletters.h"

using namespace Interpreter;

namespace {

// The value rounded to decimals places; values beyond the precision of a
// double at that scale are kept.
double RoundTo(double value, int decimals)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value;
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale + 0.0;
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

const char kComputed[] = "A coordinate given by an expression or a parameter cannot be rotated.";
const char kArcOutsidePlane[] = "An arc in another plane than the rotation's cannot be rotated.";

// The rotation plane of G17, G18 or G19.
int PlaneOfArcs(int code)
{
    return code == 18 ? DoMathRotate::PLANE_XZ : code == 19 ? DoMathRotate::PLANE_YZ : DoMathRotate::PLANE_XY;
}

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
    Point r = p;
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
    return r;
}

DoMathRotate::Point DoMathRotate::RotateRounded(const Point& p) const
{
    Point r = Rotate(p);
    const int decimals = Decimals();
    r.x = RoundTo(r.x, decimals);
    r.y = RoundTo(r.y, decimals);
    r.z = RoundTo(r.z, decimals);
    return r;
}

void DoMathRotate::WritePair(int firstLetter, int secondLetter, double first, double second, double firstUnchanged,
                             double secondUnchanged)
{
    const int decimals = Decimals();
    const auto write = [&](int letter, double value, double unchanged) {
        RequireFinite(value);
        if (FindWord(letter) ||
            FormatWordNumber(value, false, decimals) != FormatWordNumber(unchanged, false, decimals))
            SetOrAdd(letter, value);
    };
    write(firstLetter, first, firstUnchanged);
    write(secondLetter, second, secondUnchanged);
}

bool DoMathRotate::TurnThroughPoint()
{
    const PlaneLetters plane = LettersOf(m_plane);
    const MathWord* first = FindWord(plane.first);
    const MathWord* second = FindWord(plane.second);
    if (!first || !second)
        return false;
    Point through = m_current;
    for (const MathWord* word : {first, second})
        Coordinate(through, word->letter) = (IsAbsolute() ? 0.0 : Coordinate(m_current, word->letter)) + word->oldValue;
    const Point from = RotateRounded(m_current);
    const Point to = RotateRounded(through);
    const double base1 = IsAbsolute() ? 0.0 : Coordinate(from, plane.first);
    const double base2 = IsAbsolute() ? 0.0 : Coordinate(from, plane.second);
    WritePair(plane.first, plane.second, Coordinate(to, plane.first) - base1, Coordinate(to, plane.second) - base2, 0.0,
              0.0);
    return true;
}

bool DoMathRotate::Compute()
{
    const unsigned codes = Codes();
    // Machine coordinates, offsets and stored positions are no points of
    // the path.
    if (codes & (CODE_MACHINE | CODE_OFFSETS | CODE_STORE_HOME))
        return false;
    // A coordinate or arc offset of the plane given by an expression or a
    // parameter has no value here: turning the other one alone, or adding
    // the letter a second time, would break the line.
    const PlaneLetters plane = LettersOf(m_plane);
    for (const int letter : {plane.first, plane.second, plane.firstOffset, plane.secondOffset})
        if (IsComputed(letter))
            throw TransformError(kComputed);
    if (!FindWord(PARAM_X) && !FindWord(PARAM_Y) && !FindWord(PARAM_Z))
        return false;
    // The move of G28/G30 ends at a stored position: only the point it
    // passes through turns, and the place it leaves the tool at is not
    // followed.
    if (codes & CODE_HOME)
        return TurnThroughPoint();
    // An arc in another plane would leave its plane, or turn the other way.
    if (Modes().arcMotion && PlaneOfArcs(Modes().plane) != m_plane && std::fmod(m_angle, 360.0) != 0.0)
        throw TransformError(kArcOutsidePlane);

    const Point start = m_current;
    for (const int letter : {PARAM_X, PARAM_Y, PARAM_Z}) {
        if (const MathWord* word = FindWord(letter)) {
            if (IsAbsolute())
                Coordinate(m_current, letter) = word->oldValue;
            else
                Coordinate(m_current, letter) += word->oldValue;
        }
    }
    const Point from = RotateRounded(start);
    const Point to = RotateRounded(m_current);

    // An arc's centre turns with its end points: as a position (G90.1) or
    // as the offset from the turned start. An offset left out means 0.
    const MathWord* firstOffset = FindWord(plane.firstOffset);
    const MathWord* secondOffset = FindWord(plane.secondOffset);
    if (firstOffset || secondOffset) {
        const bool position = Modes().arcAbsolute;
        Point centre = position ? Point() : start;
        Coordinate(centre, plane.first) += firstOffset ? firstOffset->oldValue : 0.0;
        Coordinate(centre, plane.second) += secondOffset ? secondOffset->oldValue : 0.0;
        const Point turned = RotateRounded(centre);
        const double base1 = position ? 0.0 : Coordinate(from, plane.first);
        const double base2 = position ? 0.0 : Coordinate(from, plane.second);
        WritePair(plane.firstOffset, plane.secondOffset, Coordinate(turned, plane.first) - base1,
                  Coordinate(turned, plane.second) - base2, 0.0, 0.0);
    }

    if (IsAbsolute()) {
        WritePair(plane.first, plane.second, Coordinate(to, plane.first), Coordinate(to, plane.second),
                  Coordinate(from, plane.first), Coordinate(from, plane.second));
    } else {
        WritePair(plane.first, plane.second, Coordinate(to, plane.first) - Coordinate(from, plane.first),
                  Coordinate(to, plane.second) - Coordinate(from, plane.second), 0.0, 0.0);
    }
    return true;
}
