// The intro before the start menu: three pictures of the data folder (KQ_DATA) faded in and out, with the
// two intro sounds when the sound is on. Without its first picture (logo.rgn) there is no intro; a click
// cuts it short.
#pragma once

// 1 when the intro was shown (cut short or not), 0 when its pictures are not there.
int show_intro();

// The publisher's picture shown between the logo and the last picture (one time in 20 savechip.rgn).
inline constexpr const char* intro_publisher_picture = "publisher.rgn";
