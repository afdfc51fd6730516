/*
 * Sets that switch, replacing any value already in the environment.
 */
#include "host/desktop/pane_native_hls.h"

#include <glib.h>

void EnableNativeHls() { g_setenv("WEBKIT_GST_ENABLE_HLS_SUPPORT", "1", TRUE); }
