# ICU, which src/record and src/projects use, as the one target icu_libraries. A program whose
# property REFDEX_STATIC_ICU is on gets ICU's archives linked into it, where they are installed,
# in place of its shared libraries (refdexor-cli: see src/cli/CMakeLists.txt); every other one
# links the shared libraries, as Qt does.
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_library(REFDEX_ICU_I18N_ARCHIVE NAMES libicui18n.a)
find_library(REFDEX_ICU_UC_ARCHIVE NAMES libicuuc.a)
find_library(REFDEX_ICU_DATA_ARCHIVE NAMES libicudata.a)
add_library(icu_libraries INTERFACE)
if(REFDEX_ICU_I18N_ARCHIVE AND REFDEX_ICU_UC_ARCHIVE AND REFDEX_ICU_DATA_ARCHIVE)
  set(refdex_static_icu "$<BOOL:$<TARGET_PROPERTY:REFDEX_STATIC_ICU>>")
  set(refdex_icu_archives ${REFDEX_ICU_I18N_ARCHIVE} ${REFDEX_ICU_UC_ARCHIVE} ${REFDEX_ICU_DATA_ARCHIVE}
                          ${CMAKE_DL_LIBS})
  target_link_libraries(icu_libraries INTERFACE "$<${refdex_static_icu}:${refdex_icu_archives}>"
                                                "$<$<NOT:${refdex_static_icu}>:ICU::i18n;ICU::uc>")
else()
  target_link_libraries(icu_libraries INTERFACE ICU::i18n ICU::uc)
endif()
