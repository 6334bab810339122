# The goods reports (codes 6, 7, 8, 9, 10, 13, 33 and 35): the title with the period or
# the day, the warehouse line, the column captions the builders rename, the group row
# with its quantity and sum, the first line, and the signature the builders place under
# the last line.
Page rptGRNGoods Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lSign(2) Left=20.25 Top=6.75 Width=533.25 Height=15 Caption="" FontSize=12 Visible=False
Label lSign(3) Left=20.25 Top=22.5 Width=533.25 Height=15 Caption="" FontSize=12 Visible=False
Label lbReport(2) Left=20.25 Top=40.5 Width=231 Height=22.5 Caption="Поставки товара с " FontSize=18
Label lbReport(0) Left=256.5 Top=40.5 Width=105 Height=22.5 Caption="Начало" FontSize=18
Label lbReport(1) Left=362.25 Top=40.5 Width=33 Height=22.5 Caption="по" FontSize=18 Alignment=2
Label lbReport(3) Left=398.25 Top=40.5 Width=152.25 Height=22.5 Caption="Конец" FontSize=18
Label lbReport(4) Left=20.25 Top=63 Width=231 Height=18 Caption="" FontSize=12
Label lbType Left=375.75 Top=69.75 Width=176.25 Height=15 Caption="" FontSize=9.75 Alignment=1
Frame fmHeader Left=20.25 Top=90 Width=533.25 Height=22.5
  Label lbReportF(20) Left=0.0 Top=0 Width=31.5 Height=22.5 Caption="№ п/п" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(21) Left=30.75 Top=0 Width=42 Height=22.5 Caption="Номер" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(2) Left=72.0 Top=0 Width=52.5 Height=22.5 Caption="Дата" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(22) Left=123.75 Top=0 Width=227.25 Height=22.5 Caption="Комплектующая" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(23) Left=350.25 Top=0 Width=43.5 Height=22.5 Caption="ед.изм." FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(24) Left=393.0 Top=0 Width=47.25 Height=22.5 Caption="Кол-во" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(0) Left=439.5 Top=0 Width=45 Height=22.5 Caption="Цена" FontSize=9.75 BorderStyle=1 Alignment=2
  Label lbReportF(1) Left=483.75 Top=0 Width=49.5 Height=22.5 Caption="Сумма" FontSize=9.75 BorderStyle=1 Alignment=2
End
Label lbGroup1(0) Left=20.25 Top=112.5 Width=351 Height=18.75 Caption=" " BorderStyle=1 BackStyle=1 BackColor=&HE0E0E0& FontSize=9.75 FontBold=True
Label lbGroupS2(0) Left=370.5 Top=112.5 Width=90 Height=18.75 Caption=" " BorderStyle=1 BackStyle=1 BackColor=&HE0E0E0& FontSize=9.75 Alignment=2
Label lbGroupS1(0) Left=459.75 Top=112.5 Width=93.75 Height=18.75 Caption=" " BorderStyle=1 BackStyle=1 BackColor=&HE0E0E0& FontSize=9.75 Alignment=2
Label lbData1(0) Left=20.25 Top=130.5 Width=31.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=51 Top=130.5 Width=42 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData3(0) Left=92.25 Top=130.5 Width=52.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=144 Top=130.5 Width=227.25 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=370.5 Top=130.5 Width=43.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData6(0) Left=413.25 Top=130.5 Width=47.25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData7(0) Left=459.75 Top=130.5 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData8(0) Left=504 Top=130.5 Width=49.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Frame frSign Left=20.25 Top=700 Width=533.25 Height=62 Visible=False
  Label lSign(0) Left=0 Top=45 Width=111 Height=16 Caption="Отчет составил" FontSize=12
  Label lSign(1) Left=263.25 Top=45 Width=270.75 Height=16 Caption="Фамилия" FontSize=12
  Line lnSign X1=263.25 Y1=61 X2=534 Y2=61
End
Frame fmFooter Left=20.25 Top=790 Width=533.25 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=283.25 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
