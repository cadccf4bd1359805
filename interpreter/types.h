// Value types shared by the whole interpreter and its users.
#pragma once

#include <cstdint>
#include <string>

namespace Interpreter {

// A position of the six axes, millimetres in machine coordinates.
struct Coords {
    double x = 0, y = 0, z = 0, a = 0, b = 0, c = 0;

    Coords() = default;
    Coords(double x_, double y_, double z_, double a_ = 0, double b_ = 0, double c_ = 0)
        : x(x_), y(y_), z(z_), a(a_), b(b_), c(c_)
    {
    }

    double& operator[](int i)
    {
        switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return a;
        case 4:
            return b;
        default:
            return c;
        }
    }
    double operator[](int i) const { return const_cast<Coords&>(*this)[i]; }
    bool operator==(const Coords& o) const
    {
        return x == o.x && y == o.y && z == o.z && a == o.a && b == o.b && c == o.c;
    }
};

// Active plane. G18 is 3 and G19 is 2.
enum Plane { PLANE_XY = 1, PLANE_YZ = 2, PLANE_XZ = 3 };

// Index of X, Y, Z in a Coords for the plane's first, second and third ("axis") coordinates.
struct PlaneAxes {
    int first, second, axis;
};
inline PlaneAxes plane_axes(int plane)
{
    switch (plane) {
    case PLANE_YZ:
        return {1, 2, 0};
    case PLANE_XZ:
        return {2, 0, 1};
    default:
        return {0, 1, 2};
    }
}

enum ModalGroup {
    ModalGroup_NON_MODAL = 0,
    ModalGroup_MOTION = 1,
    ModalGroup_PLANE = 2,
    ModalGroup_DISTANCE = 3,
    ModalGroup_IJK_DISTANCE = 4,
    ModalGroup_FEED_MODE = 5,
    ModalGroup_UNITS = 6,
    ModalGroup_CUTTER_COMP = 7,
    ModalGroup_TOOL_LENGTH = 8,
    ModalGroup_RETURN_MODE = 10,
    ModalGroup_COORD_SYSTEM = 12,
    ModalGroup_PATH_CONTROL = 13,
    ModalGroup_SPINDLE_MODE = 14,
    ModalGroup_LATHE_DIAMETER = 15,
    ModalGroup_COUNT = 16
};

enum ResultCode {
    RESULT_OK = 0,
    RESULT_END_M2 = 1,
    RESULT_END_M30 = 2,
    RESULT_SUB_RETURN = 3,
    RESULT_FILE_ERROR = 4,
    RESULT_MODAL_CONFLICT = 6,
    RESULT_WRONG_LETTER = 8,
    RESULT_BAD_VALUE = 9,
    RESULT_MISSING_VALUE = 10,
    RESULT_DUPLICATE_WORD = 11,
    RESULT_NOT_SUPPORTED = 12,
    RESULT_EXPR_SYNTAX = 13,
    RESULT_SEMANTIC = 14,
    RESULT_EXPR_EVAL = 15,
    RESULT_SUB_NOT_FOUND = 16,
    RESULT_CANCELLED = 17,
    RESULT_INTERNAL = 18
};

enum LogLevel { LOG_WARNING = 1, LOG_ERROR = 2, LOG_INFO = 3, LOG_NOTICE = 4, LOG_SUMMARY_ERROR = 5 };

// Messages are formatted into a buffer of this size.
constexpr int MESSAGE_BUFFER_SIZE = 512;

// The outcome of one step.
struct InterpResult {
    int code = RESULT_OK;
    std::string message;

    InterpResult() = default;
    InterpResult(int c, std::string m = std::string()) : code(c), message(std::move(m)) {}
    bool ok() const { return code == RESULT_OK; }
    void clear()
    {
        code = RESULT_OK;
        message.clear();
    }
};

// Builds a result whose message is formatted printf-style into a 512-byte
// buffer. The format is looked up in the message catalogue first.
InterpResult make_result(int code, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
// The same, with the format used as written (internal messages).
InterpResult make_internal(int code, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Word letters and their slot numbers in a block. Slots 0-19 hold doubles,
// 21-23 integers. Slot 24 stands for N in the transformations.
enum IndexParam {
    PARAM_A = 0,
    PARAM_B = 1,
    PARAM_C = 2,
    PARAM_X = 3,
    PARAM_Y = 4,
    PARAM_Z = 5,
    PARAM_D = 6,
    PARAM_E = 7,
    PARAM_F = 8,
    PARAM_I = 9,
    PARAM_J = 10,
    PARAM_K = 11,
    PARAM_P = 12,
    PARAM_Q = 13,
    PARAM_R = 14,
    PARAM_S = 15,
    PARAM_U = 16,
    PARAM_V = 17,
    PARAM_W = 18,
    PARAM_AT = 19,
    PARAM_UNUSED = 20,
    PARAM_L = 21,
    PARAM_H = 22,
    PARAM_T = 23,
    PARAM_N = 24,
    PARAM_COUNT = 25
};

// The slot of a lower-case word letter, or -1.
int index_param_for_letter(char lower);
// The upper-case letter of a slot, or 0.
char letter_for_index_param(int slot);
inline bool is_integer_slot(int slot)
{
    return slot >= PARAM_L && slot <= PARAM_T;
}

// The interpreter's modal state, reset whenever a file is (re)opened.
struct GCodeSettings {
    int current_tool = -1;
    Coords current_position;
    int metric = 1;              // 1 = G21, 0 = G20
    uint8_t incremental = 0;     // 1 = G91
    uint8_t ijk_incremental = 1; // 1 = G91.1
    int motion_mode = -1;        // G code as in gcodes.h, -1 none
    int plane = PLANE_XY;
    double feed_rate = 0;
    int feed_mode = 0; // 0 G94, 1 G95, 2 G93
    double spindle_speed = 0;
    Coords coord_system_offsets;
    Coords axis_offsets;
    int tool_length_offset = 0;
    uint8_t comp_first_move = 1;
    int comp_side = 0; // 0 off, 1 left, 2 right
    double comp_radius = 0;
    Coords programmed_position;
    int coord_system = -1;     // 1..9, -1 none yet
    int cycle_return_mode = 0; // 1 G98, 2 G99
    double cycle_r = 0, cycle_q = 0, cycle_p = 0;
    int cycle_repeats = 0;
    double cycle_last_z = 0;
    double cycle_old_z = 0;
    uint8_t cycle_old_z_valid = 0;
};

} // namespace Interpreter
