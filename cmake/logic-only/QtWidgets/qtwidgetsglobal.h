// Found instead of Qt's own by every logic target (cmake/fiscoro_options.cmake).
#error "Logic code cannot reach widgets: put window code in a forms/ folder and pass it values."
