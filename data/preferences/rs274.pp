; Postprocessing definition for GCMC conversion: plain RS274 G-code.
; Lines KEY=value; a value with blanks goes in double quotes. START and END
; may be given several times, one line of G-code each.
DESCRIPTION="Plain RS274 G-code"
FILE_EXTENSION=nc
PRECISION=4
START="G90 G80 G21 G49"
END="M30"
