// Pages in the browser pane may start media with its sound on.
#pragma once

// The user asked to play by pressing the play button, and a parsing service's
// player starts its video unmuted; WebKitGTK's default would refuse that
// (NotAllowedError), where the original platform's browser control let it
// play. Call once, before the first pane is created.
void AllowPanesToPlayWithSound();
