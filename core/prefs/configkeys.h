// Groups and keys of the persistent settings. Groups are absolute paths.
#pragma once

namespace ConfigKeys {

constexpr const char* kMainGroup = "/QUORVEL";
constexpr const char* kTheme = "Theme";
constexpr const char* kLanguage = "Language";

constexpr const char* kFindGroup = "/QUORVEL/Find";
constexpr const char* kFindText = "Find";
constexpr const char* kReplaceText = "Replace";
constexpr const char* kFindFlags = "Flag";

constexpr const char* kRecentFilesGroup = "/QUORVEL/Files";
constexpr const char* kRecentFileTemplate = "File%d"; // numbered from 1

constexpr const char* kViewGroup = "/GLView";
constexpr const char* k3DStyle = "3DStyle";

constexpr const char* kDirPaneGroup = "/DIRPANE";
constexpr const char* kDirVisible = "DirVisible";
constexpr const char* kDirPathsGroup = "/DIRPANE/PATHS";
constexpr const char* kDirPathTemplate = "Path%d"; // numbered from 0

constexpr const char* kMathGroup = "/DoMath";
constexpr const char* kMinValue = "MinValue";
constexpr const char* kMaxValue = "MaxValue";
constexpr const char* kInSelected = "InSelected";
constexpr const char* kToNewFile = "ToNewFile";
constexpr const char* kOperation = "Operation";
constexpr const char* kOperand = "Operand";
constexpr const char* kAngle = "Angle";
constexpr const char* kPlane = "Plane";
constexpr const char* kRotateX = "RotateX";
constexpr const char* kRotateY = "RotateY";
constexpr const char* kRotateZ = "RotateZ";
constexpr const char* kMathParamsGroup = "/DoMath/Params";
constexpr const char* kMathParamTemplate = "Param%d"; // numbered from 1
constexpr const char* kExpressionsGroup = "/DoMath/EpressionParams";
constexpr const char* kExpressionTemplate = "%d"; // the word index

constexpr const char* kGcmcGroup = "/GCMC";
constexpr const char* kGcmcCompiler = "Compiler"; // the compiler's path; empty = look for it

// Language values of the toolkit.
constexpr int kLanguageDefault = 0; // English, no catalog
constexpr int kLanguageUnknown = 1; // not chosen yet: ask the user

} // namespace ConfigKeys
