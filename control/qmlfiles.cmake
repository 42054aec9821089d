# QML documents, images and shaders of the Korvanta.Control module.

# Palette has an accent role of its own (final) from Qt 6.6 on: one variant per Qt version, both served
# as qml/KvPalette.qml.
if(Qt6_VERSION VERSION_LESS 6.6)
  set(kv_control_palette qml/qt64/KvPalette.qml)
else()
  set(kv_control_palette qml/qt66/KvPalette.qml)
endif()
set_source_files_properties(${kv_control_palette} PROPERTIES QT_RESOURCE_ALIAS qml/KvPalette.qml)

# In the module's type order; the documents of the window, list, input and menu controls join in their
# places.
set(KV_CONTROL_QML_FILES
  qml/ExButton.qml
  qml/KvButton.qml
  qml/KvCheckBox.qml
  ${kv_control_palette}
  qml/KvPane.qml
  qml/KvRadioButton.qml
  qml/KvToolButton.qml
  qml/KvArrowIcon.qml
  qml/KvLineSegment.qml
  qml/KvLabel.qml
  qml/KvSepalator.qml
  qml/KvShadow.qml
  qml/KvFocusFrame.qml
  qml/KvToolTip.qml
  qml/KvDialog.qml
  qml/KvMessageArea.qml
  qml/KvCheckMark.qml
  qml/KvSpinner.qml
  qml/KvModalSpinner.qml
  qml/KvSlider.qml
  qml/KvIconImage.qml
  qml/KvSplitButton.qml
  qml/KvFloatingBase.qml
  qml/KvFloatingBox.qml
  qml/KvMoveItemArea.qml
  qml/KvResizeArea.qml
  qml/KvResizeAllEdgeArea.qml
  qml/KvResizeVerticalTopArea.qml
  qml/KvResizeVerticalBottomArea.qml
  qml/KvResizeHorizontalLeftArea.qml
  qml/KvResizeHorizontalRightArea.qml
  qml/KvResizeBothTopLeftArea.qml
  qml/KvResizeBothTopRightArea.qml
  qml/KvResizeBothBottomLeftArea.qml
  qml/KvResizeBothBottomRightArea.qml
  qml/KvScrollBarButton.qml
  qml/KvScrollBarHandle.qml
  qml/KvScrollBar.qml
  qml/KvScrollView.qml
  qml/KvScrollButton.qml
  qml/KvSplitView.qml
  qml/KvMovingHorizontalHandle.qml
  qml/KvListViewDelegate.qml
  qml/KvListView.qml
  qml/KvComboBox.qml
  qml/KvMenuItem.qml
  qml/KvAction.qml
  qml/KvMenuSepalator.qml
  qml/KvMenu.qml
  qml/KvMenuBar.qml
  qml/KvTextField.qml
  qml/KvFilePath.qml
  qml/KvTextInput.qml
  qml/KvDropArea.qml
  qml/KvTextEdit.qml
  qml/KvDateSelector.qml
  qml/KvComboBoxPopup.qml
)

# Images live outside the module's prefix, at qrc:/Korvanta/Control/images/<name>.svg, where the
# documents of every module look for them; they are added once the kvcontrol target exists.
set(KV_CONTROL_QML_RESOURCES)
set(KV_CONTROL_IMAGES
  images/exclamation.svg
  images/info.svg
  images/question.svg
  images/question_orange.svg
  images/caution2.svg
  images/cross.svg
  images/folder.svg
  images/select_file.svg
  images/semi-transparent.svg
)
cmake_language(DEFER CALL qt_add_resources kvcontrol "kvcontrol_images"
  PREFIX "/Korvanta/Control"
  FILES ${KV_CONTROL_IMAGES}
)

# Fragment shaders, compiled to qrc:/Korvanta/Control/shader/<name>.frag.qsb.
set(KV_CONTROL_SHADERS
  shaders/roundedboxshadow.frag
  shaders/colortone.frag
  shaders/monotone.frag
)
