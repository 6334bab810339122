# The blank passport label: its load step runs, its captions stay as designed.
Page rptPassportBlank Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(3) Left=20 Top=30 Width=200 Height=14 Caption="Паспорт"
Label lbReport(4) Left=20 Top=50 Width=200 Height=14 Caption="Тип"
