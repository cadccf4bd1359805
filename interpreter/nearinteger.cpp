/*
 * Accepts a finite double within 0.0001 of a whole number and gives that number: 2.99995 and
 * 3.00005 give 3, while 3.0002 is refused. fits_int bounds the result to int.
 */
#include "interpreter/internal/nearinteger.h"

#include <climits>
#include <cmath>

namespace Interpreter {

bool near_integer(double v, double& whole)
{
    if (!std::isfinite(v))
        return false;
    whole = std::floor(v);
    const double fraction = v - whole;
    if (fraction > 0.9999)
        whole = std::ceil(v);
    else if (fraction > 0.0001)
        return false;
    return true;
}

bool fits_int(double whole)
{
    return whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX);
}

} // namespace Interpreter
