// The source of the precompiled-header libraries (cmake/tactivo.cmake): the header is their only work.
namespace tactivo_precompiled {
int unused_symbol_of_the_precompiled_header_library = 0;
}
