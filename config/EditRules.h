// Whether the window holds edits the reader does not have (no window).
#pragma once

#include "config/ConfigImage.h"

/// True when `now` (the configuration as edited in the window) differs from `flash` (what the
/// reader's flash holds) in anything a write would send. Keystrokes are compared by the bytes their
/// token text gives on a reader of this kind (`serial`), so retyping the same keystrokes is no
/// edit.
bool HasUnwrittenEdits(const DeviceConfig& flash, const DeviceConfig& now, bool serial);
