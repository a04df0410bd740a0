// What the player sees while the music folder is walked again: a scan of a
// large card takes seconds, and a still screen would look hung.
#pragma once

// Called just before the scan: its time starts now.
void start_scan_progress();

// The walk's progress hook (ScanProgress). Once the scan has taken longer
// than a frame, and then at most once a frame, shows "SCANNING: n TRACKS
// FOUND" on the menu page.
void show_scan_progress(int tracks_found);
