#pragma once
// Qt's solid fills (QImage::fill, fillRect, the spans of its own lines and paths) leave the
// upper halves of the AVX registers in use. Until the next vzeroupper, every SSE instruction of
// the code built for plain x86-64 then waits on those halves: measured on a Xeon, the screen
// rectangles of a page took 2.6 times as long on the thread that had just cleared the image.
// The painting loops clear the halves before each element; it costs a cycle or two.
namespace velto {

inline void ClearUpperVectorHalves() {
#if defined(__x86_64__) && defined(__GNUC__)
    // (Only processors with AVX know the instruction; the check reads a flag set at start-up.)
    if (__builtin_cpu_supports("avx"))
        asm volatile("vzeroupper" ::
                         : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                           "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
#endif
}

} // namespace velto
