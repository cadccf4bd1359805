// The accepted G codes (ten times their value) and their modal groups.
#include "interpreter/cmdparser.h"
#include "interpreter/gcodes.h"

namespace Interpreter {

// Maps a G code, given as ten times its value so that decimal codes stay whole (G38.2 is passed as
// 382), to the modal group it belongs to. Callers can use the result to tell accepted codes from
// rejected ones and to catch two codes of one group in a block.
int gcode_group(int g10)
{
    switch (g10) {
    // Motion.
    case G_0:
    case G_1:
    case G_2:
    case G_3:
    case G_5:
    case G_5_1:
    case G_5_2:
    case G_33:
    case G_33_1:
    case G_38_2:
    case G_38_3:
    case G_38_4:
    case G_38_5:
    case G_73:
    case G_74:
    case G_76:
    case G_80:
    case G_81:
    case G_82:
    case G_83:
    case G_84:
    case G_85:
    case G_86:
    case G_87:
    case G_88:
    case G_89:
        return ModalGroup_MOTION;

    // Non-modal: everything accepted that belongs to no other group.
    case G_4:
    case G_5_3:
    case G_10:
    case G_15:
    case G_17_1:
    case G_18_1:
    case G_19_1:
    case G_28:
    case G_28_1:
    case G_30:
    case G_30_1:
    case G_31:
    case G_32:
    case G_43_1:
    case G_43_2:
    case G_50:
    case G_51:
    case G_52:
    case G_53:
    case G_92:
    case G_92_1:
    case G_92_2:
    case G_92_3:
        return ModalGroup_NON_MODAL;

    case G_7:
    case G_8:
        return ModalGroup_LATHE_DIAMETER;
    case G_17:
    case G_18:
    case G_19:
        return ModalGroup_PLANE;
    case G_20:
    case G_21:
        return ModalGroup_UNITS;
    case G_40:
    case G_41:
    case G_41_1:
    case G_42:
    case G_42_1:
        return ModalGroup_CUTTER_COMP;
    case G_43:
    case G_44:
    case G_49:
        return ModalGroup_TOOL_LENGTH;
    case G_54:
    case G_55:
    case G_56:
    case G_57:
    case G_58:
    case G_59:
    case G_59_1:
    case G_59_2:
    case G_59_3:
        return ModalGroup_COORD_SYSTEM;
    case G_61:
    case G_61_1:
    case G_64:
        return ModalGroup_PATH_CONTROL;
    case G_90:
    case G_91:
        return ModalGroup_DISTANCE;
    case G_90_1:
    case G_91_1:
        return ModalGroup_IJK_DISTANCE;
    case G_93:
    case G_94:
    case G_95:
        return ModalGroup_FEED_MODE;
    case G_96:
    case G_97:
        return ModalGroup_SPINDLE_MODE;
    case G_98:
    case G_99:
        return ModalGroup_RETURN_MODE;
    // Any value without a case gives -1, including whole codes that are not listed and decimal
    // variants with no case of their own, so callers must check for a negative result before using
    // it as a group.
    default:
        return -1;
    }
}

} // namespace Interpreter
