// Whether the window holds edits the reader does not have (no window).
#pragma once

#include "config/ConfigImage.h"

/// True when `now` (what the window shows) differs from `last` (what the window showed right
/// after the configuration was last read, written or loaded from a template) in anything a
/// write would send. Keystrokes are compared by the bytes their token text gives on a reader
/// of this kind (`serial`), so retyping the same keystrokes is no edit.
bool HasUnwrittenEdits(const DeviceConfig& last, const DeviceConfig& now, bool serial);
