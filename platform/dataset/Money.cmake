# Money and number masks: what the dataset and the report engine share. Included by both, defined once.
if(NOT TARGET tcecv_money)
  add_library(tcecv_money STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Currency.h ${CMAKE_CURRENT_LIST_DIR}/Currency.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DisplayFormat.h ${CMAKE_CURRENT_LIST_DIR}/DisplayFormat.cpp)
  target_include_directories(tcecv_money PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(tcecv_money PUBLIC Qt6::Core)
endif()
