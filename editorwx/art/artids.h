// Art ids of the program's own icons and its own art clients. The toolkit's
// ids and clients used beside them: wxART_NEW, wxART_FOLDER,
// wxART_FILE_OPEN, wxART_MENU and wxART_LIST.
#pragma once

inline constexpr char ART_SAVE_C[] = "ART_SAVE_C";
inline constexpr char ART_PREFERENCES_C[] = "ART_PREFERENCES_C";
inline constexpr char ART_UPDATE_C[] = "ART_UPDATE_C";
inline constexpr char ART_VERIFY_C[] = "ART_VERIFY_C";
inline constexpr char ART_PAUSE_C[] = "ART_PAUSE_C";
inline constexpr char ART_PLAY_C[] = "ART_PLAY_C";
inline constexpr char ART_STOP_C[] = "ART_STOP_C";
inline constexpr char ART_CLOSE_C[] = "ART_CLOSE_C";
inline constexpr char ART_CONVERT_C[] = "ART_CONVERT_C";
inline constexpr char ART_DRAW3D_C[] = "ART_DRAW3D_C";
inline constexpr char ART_ADD_C[] = "ART_ADD_C";
inline constexpr char ART_MAIL_C[] = "ART_MAIL_C";

// Clients: an icon under the mouse, and a disabled icon.
inline constexpr char ART_MENUHOVER_C[] = "ART_MENUHOVER_C";
inline constexpr char ART_MENUDISABLED_C[] = "ART_MENUDISABLED_C";
