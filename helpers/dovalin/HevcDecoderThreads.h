#pragma once

// The threads on which the HEVC decoder under the HEIF library decodes a picture. The
// library starts its decoder with one worker thread, so a photo whose rows can be
// decoded side by side (as HEVC encoders write them by default) took one core: a 24
// megapixel one 1.2 s, against 0.56 s on eight. Dovalin gives the decoder's start
// function itself, to which the dynamic linker binds the library's call (the program
// exports it: main/exported-symbols.list), and starts the decoder with the threads set
// here. Unset, the library's own count stands.
namespace HevcDecoderThreads {

// The threads for the pictures decoded from now on in this process; 0 or less: the library's own.
void set(int threads);
int threads();

} // namespace HevcDecoderThreads
