/*
 * Opens its own short-lived Xlib connection, defines a primary monitor through RandR on the
 * screen's first output, then syncs and disconnects, so a later toolkit connection already finds
 * that monitor.
 */
#include "tests/window/virtual_monitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

bool MakePrimaryMonitor(int x, int y, int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Window root = DefaultRootWindow(display);
  XRRScreenResources* resources = XRRGetScreenResources(display, root);
  // Without resources or outputs, no monitor is set and false is returned; the resources are still
  // freed below.
  const bool haveOutput = resources != nullptr && resources->noutput > 0;
  if (haveOutput) {
    // One output slot, filled below from the screen's first output.
    XRRMonitorInfo* monitor = XRRAllocateMonitor(display, 1);
    monitor->name = XInternAtom(display, "primary-test", False);
    monitor->primary = True;
    monitor->x = x;
    monitor->y = y;
    monitor->width = width;
    monitor->height = height;
    monitor->mwidth = width / 4;  // about 100 dpi; nothing here reads it
    monitor->mheight = height / 4;
    monitor->outputs[0] = resources->outputs[0];
    XRRSetMonitor(display, root, monitor);
    XRRFreeMonitors(monitor);
  }
  if (resources != nullptr) XRRFreeScreenResources(resources);
  XSync(display, False);  // in place before the toolkit asks
  XCloseDisplay(display);
  return haveOutput;
}
