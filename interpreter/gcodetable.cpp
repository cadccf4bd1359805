// The accepted G codes (ten times their value) and their modal groups.
#include "cmdparser.h"

namespace Interpreter {

int gcode_group(int g10) {
    switch (g10) {
    // Motion.
    case 0: case 10: case 20: case 30:
    case 50: case 51: case 52:
    case 330: case 331:
    case 382: case 383: case 384: case 385:
    case 730: case 740: case 760:
    case 800: case 810: case 820: case 830: case 840: case 850:
    case 860: case 870: case 880: case 890:
        return ModalGroup_MOTION;

    // Non-modal: everything accepted that belongs to no other group.
    case 40: case 53:
    case 100: case 150:
    case 171: case 181: case 191:
    case 280: case 281: case 300: case 301: case 310: case 320:
    case 431: case 432:
    case 500: case 510: case 520: case 530:
    case 920: case 921: case 922: case 923:
        return ModalGroup_NON_MODAL;

    case 70: case 80:
        return ModalGroup_LATHE_DIAMETER;
    case 170: case 180: case 190:
        return ModalGroup_PLANE;
    case 200: case 210:
        return ModalGroup_UNITS;
    case 400: case 410: case 411: case 420: case 421:
        return ModalGroup_CUTTER_COMP;
    case 430: case 440: case 490:
        return ModalGroup_TOOL_LENGTH;
    case 540: case 550: case 560: case 570: case 580:
    case 590: case 591: case 592: case 593:
        return ModalGroup_COORD_SYSTEM;
    case 610: case 611: case 640:
        return ModalGroup_PATH_CONTROL;
    case 900: case 910:
        return ModalGroup_DISTANCE;
    case 901: case 911:
        return ModalGroup_IJK_DISTANCE;
    case 930: case 940: case 950:
        return ModalGroup_FEED_MODE;
    case 960: case 970:
        return ModalGroup_SPINDLE_MODE;
    case 980: case 990:
        return ModalGroup_RETURN_MODE;
    default:
        return -1;
    }
}

} // namespace Interpreter
