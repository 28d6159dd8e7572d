# kv_designer_steps(<description text> <output variable>)
#
# The script that builds the described form in kvdesigner from a new form as a user would: for
# each component in the order of the description, its class chosen in the palette and a click
# on its parent where its top-left corner goes (on a grid of one pixel), then its name and every
# property it has typed into the inspector, each found through the inspector's filter. The
# root's own properties come first. The description is one that kvform normalize wrote: one
# property a line, texts in quotes without codes. The including script needs the policies of
# CMake 3.25 (cmake_minimum_required), under which lists keep their empty lines.
#
# A new control shows its name as its caption; where the description has no caption, the user
# clears it, as for a panel. The classes listed here are the ones the demo's forms have so.
set(KV_DESIGNER_CLEARED_CAPTIONS TPanel TKVSplitter TGroupBox)

function(kv_designer_steps Text Var)
  string(REPLACE ";" "\\;" Text "${Text}")
  string(REPLACE "\n" ";" Lines "${Text}")
  list(LENGTH Lines Count)
  set(Steps "click Designer.GridEdit\nkey Ctrl+A\ntype 1\n")
  # The form-client origin of each open object, innermost last.
  set(OriginsX 0)
  set(OriginsY 0)
  set(Index 0)
  while(Index LESS Count)
    list(GET Lines ${Index} Line)
    math(EXPR Index "${Index} + 1")
    if(Line MATCHES "^( *)object ([A-Za-z0-9_]+): ([A-Za-z0-9_]+)$")
      string(LENGTH "${CMAKE_MATCH_1}" Indent)
      set(Name ${CMAKE_MATCH_2})
      set(Class ${CMAKE_MATCH_3})
      if(Indent EQUAL 0)
        continue()
      endif()
      # Its own Left, Top and Width lines, before anything nested in it.
      set(Left 0)
      set(Top 0)
      set(Visual FALSE)
      math(EXPR Inner "${Indent} + 2")
      string(REPEAT " " ${Inner} Pad)
      set(Look ${Index})
      while(Look LESS Count)
        list(GET Lines ${Look} Next)
        if(NOT Next MATCHES "^${Pad}[A-Za-z]" OR Next MATCHES "^${Pad}object ")
          break()
        endif()
        if(Next MATCHES "^${Pad}Left = (-?[0-9]+)$")
          set(Left ${CMAKE_MATCH_1})
        elseif(Next MATCHES "^${Pad}Top = (-?[0-9]+)$")
          set(Top ${CMAKE_MATCH_1})
        elseif(Next MATCHES "^${Pad}Width = ")
          set(Visual TRUE)
        endif()
        math(EXPR Look "${Look} + 1")
      endwhile()
      list(GET OriginsX -1 ParentX)
      list(GET OriginsY -1 ParentY)
      math(EXPR X "${ParentX} + ${Left}")
      math(EXPR Y "${ParentY} + ${Top}")
      string(APPEND Steps "click Designer.Palette${Class}\nclick Form1 ${X} ${Y}\n"
                          "click Designer.PropertyFilter\nkey Ctrl+A\ntype Name\nkey Tab\n"
                          "key Ctrl+A\ntype ${Name}\nkey Enter\n")
      list(APPEND OriginsX ${X})
      list(APPEND OriginsY ${Y})
      set(Current ${Visual})
      # Its caption, cleared when its description has none.
      set(HasCaption FALSE)
      math(EXPR Last "${Look} - 1")
      foreach(K RANGE ${Index} ${Last})
        list(GET Lines ${K} Next)
        if(Next MATCHES "^${Pad}Caption = ")
          set(HasCaption TRUE)
        endif()
      endforeach()
      if(NOT HasCaption AND Class IN_LIST KV_DESIGNER_CLEARED_CAPTIONS)
        string(APPEND Steps "click Designer.PropertyFilter\nkey Ctrl+A\ntype Caption\nkey Tab\n"
                            "key Ctrl+A\nkey Delete\nkey Enter\n")
      endif()
    elseif(Line MATCHES "^ *end$")
      list(POP_BACK OriginsX)
      list(POP_BACK OriginsY)
      # Back in the parent: its remaining properties (none in what normalize writes) would need
      # it selected again.
    elseif(Line MATCHES "^ *([A-Za-z0-9_.]+) = (.*)$")
      set(Path ${CMAKE_MATCH_1})
      set(Value "${CMAKE_MATCH_2}")
      list(LENGTH OriginsX Depth)
      # A non-visual component's Left and Top are its place in the designer, set by the click.
      if(Depth GREATER 1 AND NOT Current AND Path MATCHES "^(Left|Top)$")
        continue()
      endif()
      if(Value MATCHES "^'(.*)'$")
        set(Value "${CMAKE_MATCH_1}")
        string(REPLACE "''" "'" Value "${Value}")
      endif()
      string(APPEND Steps "click Designer.PropertyFilter\nkey Ctrl+A\ntype ${Path}\nkey Tab\n"
                          "key Ctrl+A\ntype ${Value}\nkey Enter\n")
    endif()
  endwhile()
  set(${Var} "${Steps}" PARENT_SCOPE)
endfunction()
