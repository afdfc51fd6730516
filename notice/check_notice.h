// The version check against the published notice.
#pragma once

// Reads the notice (once more if no version came) and returns only when its
// version is this build's own. Otherwise, after opening the fallback site
// when no version could be read at all, it shows UpdateWindow and ends the
// process with exit code 0.
void CheckNotice();
