// Names of the accepted G codes. A G code is held as ten times its value, so
// that a one-digit fraction stays an integer: G1 is 10, G38.2 is 382, G92.1
// is 921. G_38_2 reads "G38.2"; code / 10 is the whole part shown in messages.
#pragma once

namespace Interpreter {

// Motion.
constexpr int G_0 = 0;
constexpr int G_1 = 10;
constexpr int G_2 = 20;
constexpr int G_3 = 30;
constexpr int G_5 = 50;
constexpr int G_5_1 = 51;
constexpr int G_5_2 = 52;
constexpr int G_33 = 330;
constexpr int G_33_1 = 331;
constexpr int G_38_2 = 382;
constexpr int G_38_3 = 383;
constexpr int G_38_4 = 384;
constexpr int G_38_5 = 385;
constexpr int G_73 = 730;
constexpr int G_74 = 740;
constexpr int G_76 = 760;
constexpr int G_80 = 800;
constexpr int G_81 = 810;
constexpr int G_82 = 820;
constexpr int G_83 = 830;
constexpr int G_84 = 840;
constexpr int G_85 = 850;
constexpr int G_86 = 860;
constexpr int G_87 = 870;
constexpr int G_88 = 880;
constexpr int G_89 = 890;

// Non-modal.
constexpr int G_4 = 40;
constexpr int G_5_3 = 53;
constexpr int G_10 = 100;
constexpr int G_15 = 150;
constexpr int G_17_1 = 171;
constexpr int G_18_1 = 181;
constexpr int G_19_1 = 191;
constexpr int G_28 = 280;
constexpr int G_28_1 = 281;
constexpr int G_30 = 300;
constexpr int G_30_1 = 301;
constexpr int G_31 = 310;
constexpr int G_32 = 320;
constexpr int G_43_1 = 431;
constexpr int G_43_2 = 432;
constexpr int G_50 = 500;
constexpr int G_51 = 510;
constexpr int G_52 = 520;
constexpr int G_53 = 530;
constexpr int G_92 = 920;
constexpr int G_92_1 = 921;
constexpr int G_92_2 = 922;
constexpr int G_92_3 = 923;

// Lathe diameter mode.
constexpr int G_7 = 70;
constexpr int G_8 = 80;

// Plane.
constexpr int G_17 = 170;
constexpr int G_18 = 180;
constexpr int G_19 = 190;

// Units.
constexpr int G_20 = 200;
constexpr int G_21 = 210;

// Cutter radius compensation.
constexpr int G_40 = 400;
constexpr int G_41 = 410;
constexpr int G_41_1 = 411;
constexpr int G_42 = 420;
constexpr int G_42_1 = 421;

// Tool length offset.
constexpr int G_43 = 430;
constexpr int G_44 = 440;
constexpr int G_49 = 490;

// Coordinate systems.
constexpr int G_54 = 540;
constexpr int G_55 = 550;
constexpr int G_56 = 560;
constexpr int G_57 = 570;
constexpr int G_58 = 580;
constexpr int G_59 = 590;
constexpr int G_59_1 = 591;
constexpr int G_59_2 = 592;
constexpr int G_59_3 = 593;

// Path control.
constexpr int G_61 = 610;
constexpr int G_61_1 = 611;
constexpr int G_64 = 640;

// Distance modes of axis words and of arc centre words.
constexpr int G_90 = 900;
constexpr int G_91 = 910;
constexpr int G_90_1 = 901;
constexpr int G_91_1 = 911;

// Feed rate mode.
constexpr int G_93 = 930;
constexpr int G_94 = 940;
constexpr int G_95 = 950;

// Spindle speed mode.
constexpr int G_96 = 960;
constexpr int G_97 = 970;

// Canned cycle return level.
constexpr int G_98 = 980;
constexpr int G_99 = 990;

} // namespace Interpreter
