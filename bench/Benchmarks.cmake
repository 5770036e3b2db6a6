# velisto_bench: engine benchmarks and the side-by-side --compare report.
add_executable(velisto_bench
  BenchEditor.cpp
  BenchMain.cpp
  BenchCases.cpp
  FfmpegLut3d.cpp
  ImageFileBench.cpp
  MediaBench.cpp
  MaskedGradeBench.cpp
  MemoryBench.cpp
  PairedTiming.cpp
  PhasedRenderBench.cpp
  PipelineBench.cpp
  PlaybackBench.cpp
  ExportSheetBench.cpp
  ScopeBench.cpp
  SliderDragBench.cpp
  ThumbnailMemoryBench.cpp)
target_include_directories(velisto_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(velisto_bench PRIVATE CoreEditor ImageCore ImageIO Media GradingPipeline TBB::tbb benchmark::benchmark PkgConfig::FFMPEG PkgConfig::OIIO PkgConfig::LCMS2)
target_link_libraries(velisto_bench PRIVATE AutoEditRunner CorePreviewViews PlatformUI VideoExport Qt6::Gui)
