// Headers that every GUI test file includes, compiled once for the binary.
#pragma once

#include <gtest/gtest.h>

#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>
#include <wx/wx.h>
